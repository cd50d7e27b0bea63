// The veil dialog with its worker, on the real WinINet cache of the test prefix and with
// the prefix's cookies and temporary Internet files folders pointed at folders of the
// test's own.
#include "framework/Handles.h"
#include "res/resource.h"
#include "tests/cache/ShellFolderLease.h"
#include "tests/cache/ScratchTree.h"
#include "tests/cache/ScriptedCleanDlg.h"
#include "tests/support/UrlCacheContents.h"
#include "tests/support/MessagePump.h"
#include "tests/cache/WineHost.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Names = std::set<std::wstring>;

const wchar_t kTemplateText[] = L"缓存清理中,请稍后(按ESC取消)...";

std::wstring TextOf(HWND hwnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    return text;
}

void DrainQuit() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

class CleanCacheDialog : public testing::Test {
protected:
    void SetUp() override {
        if (!RunningUnderWine())
            GTEST_SKIP() << "purges the real browser cache; runs only in a Wine test prefix";
        lease = std::make_unique<ShellFolderLease>(ShellFolderLease::Folders{
            {L"Cookies", tree.Path(L"Cookies")}, {L"Cache", tree.Path(L"INetCache")}});
        RemoveOurUrlCacheEntries();
    }
    void TearDown() override {
        if (lease)
            RemoveOurUrlCacheEntries();
    }
    // What a browser leaves: files at several depths, some read-only, hidden or system,
    // and "desktop.ini" files that must stay, beside names that only look like one.
    void FillLikeABrowser(const std::wstring& folder) {
        const DWORD hiddenSystem = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        tree.AddFolder(folder);
        tree.AddFile(folder + L"\\desktop.ini", hiddenSystem);
        tree.AddFile(folder + L"\\index.txt", FILE_ATTRIBUTE_READONLY);
        tree.AddFolder(folder + L"\\AB12CD34", hiddenSystem);
        tree.AddFile(folder + L"\\AB12CD34\\Desktop.ini");
        tree.AddFile(folder + L"\\AB12CD34\\page[1].htm", hiddenSystem);
        tree.AddFolder(folder + L"\\EF56GH78", FILE_ATTRIBUTE_READONLY);
        tree.AddFile(folder + L"\\EF56GH78\\DESKTOP.INI");
        tree.AddFolder(folder + L"\\Low");
        tree.AddFile(folder + L"\\Low\\desktop.ini");
        tree.AddFolder(folder + L"\\Low\\Deeper");
        tree.AddFile(folder + L"\\Low\\Deeper\\desktop.ini");
        tree.AddFile(folder + L"\\Low\\Deeper\\script.js", FILE_ATTRIBUTE_READONLY);
        tree.AddBulk(folder, 2, 3);
    }
    const Names kSpared{L"desktop.ini", L"Low\\", L"Low\\desktop.ini", L"Low\\Deeper\\",
                        L"Low\\Deeper\\desktop.ini"};
    void PopulateUrlCache() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(AddUrlCacheEntry(L"page" + std::to_wstring(i)));
            ASSERT_TRUE(AddPersistentCookie(L"site" + std::to_wstring(i)));
        }
        ASSERT_TRUE(AddUrlCacheEntry(L"large", 20000));
    }

    ScratchTree tree;
    std::unique_ptr<ShellFolderLease> lease;
};

TEST_F(CleanCacheDialog, FullRunEmptiesTheCacheAndBothFoldersButKeepsThem) {
    PopulateUrlCache();
    FillLikeABrowser(L"Cookies");
    FillLikeABrowser(L"INetCache");
    const std::vector<UrlCacheItem> before = OursOnly(ListUrlCache());
    ASSERT_EQ(before.size(), 7u);

    CCleanCacheDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(OursOnly(ListUrlCache()).empty());
    EXPECT_EQ(tree.List(L"Cookies"), kSpared);
    EXPECT_EQ(tree.List(L"INetCache"), kSpared);
}

TEST_F(CleanCacheDialog, EmptyCacheAndMissingFoldersStillEndTheDialog) {
    CCleanCacheDlg emptier;
    emptier.DeleteUrlCacheEntries(1);
    emptier.DeleteUrlCacheEntries(0);
    ASSERT_TRUE(ListUrlCache().empty());

    CCleanCacheDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(tree.Exists(L"Cookies"));
    EXPECT_FALSE(tree.Exists(L"INetCache"));
}

// Raised before the worker starts, the flag lets every step begin and stop after its
// first item: each URL pass deletes its first entry only if that is of its kind, and
// each folder wipe gets no further than ".", which the file system lists first.
TEST_F(CleanCacheDialog, CancelRaisedBeforeTheRunStopsEveryStepAfterItsFirstItem) {
    PopulateUrlCache();
    FillLikeABrowser(L"Cookies");
    FillLikeABrowser(L"INetCache");
    std::vector<UrlCacheItem> expected = ListUrlCache();
    if (expected.front().IsCookie())
        expected.erase(expected.begin());
    if (!expected.front().IsCookie())
        expected.erase(expected.begin());
    const Names cookies = tree.List(L"Cookies");
    const Names cache = tree.List(L"INetCache");

    CCleanCacheDlg dlg;
    dlg.m_bCancel = 1;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<UrlCacheItem> after = ListUrlCache();
    ASSERT_EQ(after.size(), expected.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].url, expected[i].url);
    EXPECT_EQ(tree.List(L"Cookies"), cookies);
    EXPECT_EQ(tree.List(L"INetCache"), cache);
}

// Each request is posted to the veil while a large purge runs, with the worker's report
// kept back: once the request has raised the flag, the veil must still be up.
struct RequestCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    int repeat;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

class CleanCacheRequests : public CleanCacheDialog,
                           public testing::WithParamInterface<RequestCase> {};

TEST_P(CleanCacheRequests, OnlyAskTheWorkerToStopAndTheDialogEndsOnItsReport) {
    const RequestCase& c = GetParam();
    tree.AddFolder(L"Cookies");
    tree.AddBulkByShell(L"Cookies", 20, 500);
    bool posted = false;
    bool runningAfterRequest = false;
    const ULONGLONG deadline = ::GetTickCount64() + 20000;

    ScriptedCleanDlg dlg;
    dlg.m_bHoldCompletion = true;
    dlg.m_script = [&](ScriptedCleanDlg& d) {
        if (!posted) {
            for (int i = 0; i < c.repeat; ++i)
                ::PostMessageW(d.m_hWnd, c.message, c.wParam, 0);
            posted = true;
            return true;
        }
        if (!d.m_bCancel.load() && ::GetTickCount64() < deadline)
            return true;
        runningAfterRequest = d.IsModalRunning() && d.IsWindow();
        d.ReleaseCompletion();
        return false;
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.RunReport();
    EXPECT_TRUE(dlg.m_bCancel.load());
    EXPECT_TRUE(runningAfterRequest);
    EXPECT_GT(tree.CountFiles(L"Cookies"), 0u) << "the purge was not cut short";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CleanCacheRequests,
    testing::Values(RequestCase{"Escape", WM_KEYDOWN, VK_ESCAPE, 1},
                    RequestCase{"EscapeManyTimes", WM_KEYDOWN, VK_ESCAPE, 6},
                    RequestCase{"Enter", WM_KEYDOWN, VK_RETURN, 1},
                    RequestCase{"Close", WM_CLOSE, 0, 1},
                    RequestCase{"SystemMenuClose", WM_SYSCOMMAND, SC_CLOSE, 1}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// However the dialog goes before the completion message, the worker has ended by then.
// Without a window manager Wine takes two seconds to hide an active window, and a quit
// lets the worker run through that hide; the tree is large enough to outlast it on a
// fast machine too, where the purge has been seen to pass 7,000 files a second.
enum class Teardown { QuitDuringTheRun, DeletedWithItsWindowOpen };

const char* NameOf(Teardown t) {
    return t == Teardown::QuitDuringTheRun ? "QuitDuringTheRun" : "DeletedWithItsWindowOpen";
}

void PrintTo(Teardown t, std::ostream* os) {
    *os << NameOf(t);
}

class CleanCacheTeardown : public CleanCacheDialog, public testing::WithParamInterface<Teardown> {};

TEST_P(CleanCacheTeardown, TheWorkerHasEndedBeforeTheObjectIsGone) {
    tree.AddFolder(L"Cookies");
    tree.AddBulkByShell(L"Cookies", 100, 500);
    UniqueKernelHandle worker;
    auto dlg = std::make_unique<ScriptedCleanDlg>();
    dlg->m_pWorkerCopy = &worker;
    if (GetParam() == Teardown::QuitDuringTheRun) {
        dlg->m_script = [](ScriptedCleanDlg&) {
            ::PostQuitMessage(0);
            return false;
        };
        EXPECT_EQ(dlg->DoModal(), -1);
        DrainQuit();
        ASSERT_TRUE(worker);
        EXPECT_EQ(::WaitForSingleObject(worker.Get(), 0), WAIT_OBJECT_0) << "window gone first";
    } else {
        ASSERT_TRUE(dlg->Create(IDD_CLEAN_CACHE));
        ASSERT_TRUE(worker);
    }
    dlg.reset();
    EXPECT_EQ(::WaitForSingleObject(worker.Get(), 0), WAIT_OBJECT_0);
    EXPECT_GT(tree.CountFiles(L"Cookies"), 0u) << "the purge ended before the teardown";
}

INSTANTIATE_TEST_SUITE_P(Ways, CleanCacheTeardown,
                         testing::Values(Teardown::QuitDuringTheRun,
                                         Teardown::DeletedWithItsWindowOpen),
                         [](const testing::TestParamInfo<Teardown>& info) {
                             return NameOf(info.param);
                         });

// The work area is put somewhere for one test and given back afterwards.
class WorkArea {
public:
    explicit WorkArea(const RECT* area) {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_saved, 0);
        if (area)
            ::SystemParametersInfoW(SPI_SETWORKAREA, 0, const_cast<RECT*>(area), 0);
    }
    ~WorkArea() { ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &m_saved, 0); }

private:
    RECT m_saved{};
};

struct VeilCase {
    const char* name;
    bool moveWorkArea;
    RECT workArea;
};

void PrintTo(const VeilCase& c, std::ostream* os) {
    *os << c.name;
}

class CleanCacheVeil : public CleanCacheDialog, public testing::WithParamInterface<VeilCase> {};

// A veil over the work area of its monitor, from the work area's own corner, layered with
// the key colour and alpha 150, without a taskbar button, its text centred with the
// template's wording.
TEST_P(CleanCacheVeil, CoversTheWorkAreaFromItsOwnCorner) {
    const VeilCase& c = GetParam();
    WorkArea area(c.moveWorkArea ? &c.workArea : nullptr);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (c.moveWorkArea) {
        ASSERT_EQ(work.left, c.workArea.left) << "the work area cannot be moved here";
    }

    RECT window{};
    RECT client{};
    RECT tip{};
    DWORD exStyle = 0;
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    std::wstring text;
    ScriptedCleanDlg dlg;
    dlg.m_script = [&](ScriptedCleanDlg& d) {
        d.GetWindowRect(&window);
        d.GetClientRect(&client);
        d.m_stTip.GetWindowRect(&tip);
        d.ScreenToClient(&tip);
        exStyle = d.GetExStyle();
        ::GetLayeredWindowAttributes(d.m_hWnd, &key, &alpha, &flags);
        text = TextOf(d.m_stTip.m_hWnd);
        return false;
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.RunReport();

    // The system moves the primary monitor's work area with the one set above (Wine keeps
    // the monitor's own).
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_EQ(window.left, monitor.rcWork.left);
    EXPECT_EQ(window.top, monitor.rcWork.top);
    EXPECT_EQ(window.right, monitor.rcWork.right);
    EXPECT_EQ(window.bottom, monitor.rcWork.bottom);
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_EQ(key, RGB(255, 0, 0));
    EXPECT_EQ(alpha, 150);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    EXPECT_NEAR((tip.left + tip.right) / 2, (client.left + client.right) / 2, 1);
    EXPECT_NEAR((tip.top + tip.bottom) / 2, (client.top + client.bottom) / 2, 1);
    EXPECT_EQ(text, kTemplateText);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, CleanCacheVeil,
    testing::Values(VeilCase{"AsTheSystemHasIt", false, {}},
                    VeilCase{"TaskbarOnTheLeftAndTop", true, {120, 40, 1500, 1000}}),
    [](const testing::TestParamInfo<VeilCase>& info) { return info.param.name; });

// The text keeps its three dots while the veil is up, and nothing ticks in the veil to
// repaint it: watched for longer than two of any tick a player could notice. The worker's
// report is kept back so that the veil stays that long.
TEST_F(CleanCacheDialog, TheTextKeepsItsDotsAndNothingTicksWhileTheVeilIsUp) {
    static HWND veil = nullptr;
    static int ticks = 0;
    ticks = 0;
    const UniqueHook hook(::SetWindowsHookExW(
        WH_GETMESSAGE,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (code == HC_ACTION && msg->message == WM_TIMER && msg->hwnd &&
                (msg->hwnd == veil || ::IsChild(veil, msg->hwnd)))
                ++ticks;
            return ::CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    std::vector<std::wstring> texts;
    ULONGLONG until = 0;
    ScriptedCleanDlg dlg;
    dlg.m_bHoldCompletion = true;
    dlg.m_script = [&](ScriptedCleanDlg& d) {
        veil = d.m_hWnd;
        if (!until)
            until = ::GetTickCount64() + 1200;
        if (texts.empty() || texts.back() != TextOf(d.m_stTip.m_hWnd))
            texts.push_back(TextOf(d.m_stTip.m_hWnd));
        if (::GetTickCount64() < until)
            return true;
        d.ReleaseCompletion();
        return false;
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.RunReport();
    veil = nullptr;
    EXPECT_EQ(texts, std::vector<std::wstring>{kTemplateText});
    EXPECT_EQ(ticks, 0);
}

// A window the veil owns, such as the question a quit asks, keeps the keyboard however
// often the veil paints. The veil is let come to the front first: the display's own focus
// events come late and would activate whichever window they are for.
TEST_F(CleanCacheDialog, TheVeilNeverTakesTheKeyboardFromAWindowItOwns) {
    UniqueWindow owned;
    const ULONGLONG deadline = ::GetTickCount64() + 15000;
    bool veilInFront = false;
    bool ownedInFront = false;
    bool painted = false;
    HWND activeAfterPaints = nullptr;
    ScriptedCleanDlg dlg;
    dlg.m_bHoldCompletion = true;
    dlg.m_script = [&](ScriptedCleanDlg& d) {
        if (::GetTickCount64() > deadline) {
        } else if (!veilInFront) {
            veilInFront = ::GetForegroundWindow() == d.m_hWnd;
            if (veilInFront) {
                owned.Reset(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"question",
                                              WS_POPUP | WS_VISIBLE, 100, 100, 256, 110, d.m_hWnd,
                                              nullptr, nullptr, nullptr));
                ::SetForegroundWindow(owned.Get());
            }
            return true;
        } else if (!ownedInFront) {
            ownedInFront = ::GetForegroundWindow() == owned.Get();
            return true;
        } else if (!painted) {
            // Painted now; what the paints did is looked at once the loop has run again.
            for (int i = 0; i < 5; ++i)
                ::RedrawWindow(d.m_hWnd, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            painted = true;
            return true;
        } else {
            activeAfterPaints = ::GetActiveWindow();
        }
        EXPECT_EQ(activeAfterPaints, owned.Get());
        owned.Reset();
        d.ReleaseCompletion();
        return false;
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << dlg.RunReport();
    ASSERT_TRUE(veilInFront) << "the veil never came to the front";
    ASSERT_TRUE(ownedInFront) << "the owned window never came to the front";
    EXPECT_TRUE(painted);
}

} // namespace
