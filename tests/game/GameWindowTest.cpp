#include "app/CLoginApp.h"
#include "cache/CCleanCacheDlg.h"
#include "framework/Handles.h"
#include "skin/CConfirmDlg.h"
#include "game/CGameDialog.h"
#include "login/GameAddress.h"
#include "res/resource.h"
#include "skin/CPngDecodeWorker.h"
#include "skin/CPngStripCache.h"
#include "tests/game/BrowserEvents.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GameWindowTestAccess.h"
#include <algorithm>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>

namespace {

const wchar_t kCloseQuestion[] = L"确定要退出游戏吗?";
const wchar_t kServerQuestion[] = L"是否退出当前游戏，重新选择新服务器?";

class GameWindow : public testing::Test {
protected:
    void TearDown() override {
        theApp.DestroyGameWindow();
        TakeQuitCode();
    }
};

TEST_F(GameWindow, IsMadeHiddenAndMaximizedHoldingBothKeysAndItsIcon) {
    CGameDialog* game = theApp.GetGameWindow();
    ASSERT_TRUE(game->IsWindow());
    EXPECT_EQ(theApp.GetGameWindow(), game);
    EXPECT_FALSE(game->IsWindowVisible());
    EXPECT_EQ(Inside(game).m_nMode, CGameDialog::Mode::Maximized);
    EXPECT_TRUE(HasVisibleStyle(Inside(game).m_btnNormal.m_hWnd));
    EXPECT_FALSE(HasVisibleStyle(Inside(game).m_btnMax.m_hWnd));
    EXPECT_FALSE(HasVisibleStyle(Inside(game).m_browser.m_hWnd));

    wchar_t title[32] = {};
    ::GetWindowTextW(game->m_hWnd, title, 32);
    EXPECT_STREQ(title, L"Quillmoor");
    EXPECT_TRUE(game->GetExStyle() & WS_EX_APPWINDOW);
    EXPECT_FALSE(game->GetExStyle() & WS_EX_TOOLWINDOW);
    ASSERT_NE(Inside(game).m_hIcon, nullptr);
    EXPECT_EQ(game->SendMessage(WM_GETICON, ICON_BIG),
              reinterpret_cast<LRESULT>(Inside(game).m_hIcon));
    EXPECT_EQ(game->SendMessage(WM_GETICON, ICON_SMALL),
              reinterpret_cast<LRESULT>(Inside(game).m_hIcon));

    EXPECT_FALSE(IsHotKeyFree(VK_F10));
    EXPECT_FALSE(IsHotKeyFree(VK_F11));
    EXPECT_TRUE(HasTrayIcon(game->m_hWnd, 128));
    EXPECT_EQ(Inside(game).m_nid.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(Inside(game).m_nid.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(Inside(game).m_nid.uCallbackMessage, 0x465u);
    EXPECT_STREQ(Inside(game).m_nid.szTip, L"Quillmoor");
}

TEST_F(GameWindow, ACloseRequestReleasesKeysIconAndTextureButTheGameGoesOn) {
    CGameDialog* game = ShowGameWindow();
    HWND hwnd = game->m_hWnd;
    game->SendMessage(WM_CLOSE);

    EXPECT_TRUE(::IsWindowVisible(hwnd));
    EXPECT_EQ(theApp.m_pGameWindow, game);
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
    EXPECT_TRUE(IsHotKeyFree(VK_F11));
    EXPECT_FALSE(HasTrayIcon(hwnd, 128));
    EXPECT_EQ(Inside(game).m_bmpTitle.GetSafeHandle(), nullptr);
    // The band is painted without its texture.
    EXPECT_TRUE(::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));

    // The shell coming back does not bring a deleted icon back.
    ::SendMessageW(hwnd, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_FALSE(HasTrayIcon(hwnd, 128));
}

TEST_F(GameWindow, ARestartedNotificationAreaGetsTheIconBack) {
    CGameDialog* game = ShowGameWindow();
    NOTIFYICONDATAW lost{};
    lost.cbSize = sizeof(lost);
    lost.hWnd = game->m_hWnd;
    lost.uID = 128;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &lost));

    ::PostMessageW(HWND_BROADCAST, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return HasTrayIcon(game->m_hWnd, 128); }));
}

TEST_F(GameWindow, DestroyingTwiceOrWithoutAWindowIsHarmless) {
    theApp.DestroyGameWindow();
    EXPECT_EQ(theApp.m_pGameWindow, nullptr);

    CGameDialog* game = theApp.GetGameWindow();
    HWND hwnd = game->m_hWnd;
    game->DestroyWindow(); // as when the login window's end takes it along
    theApp.DestroyGameWindow();
    EXPECT_EQ(theApp.m_pGameWindow, nullptr);
    EXPECT_FALSE(HasTrayIcon(hwnd, 128));
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
    theApp.DestroyGameWindow();
}

// The band's strips are among the art the application decodes from its start, so the game
// window takes each of them decoded: a hand-off decodes none of them itself.
TEST_F(GameWindow, TheBandTakesEveryStripTheApplicationDecodedAhead) {
    const std::vector<UINT> ahead = CLoginApp::ArtDecodedAhead();
    const std::vector<UINT> band = CGameDialog::BandStrips();
    ASSERT_EQ(band.size(), 9u);
    for (UINT id : band)
        ASSERT_NE(std::find(ahead.begin(), ahead.end(), id), ahead.end()) << "strip " << id;

    CPngDecodeWorker art(AfxGetResourceHandle(), ahead);
    {
        CPngStripCache strips;
        strips.TakeDecodedFrom(&art);
        ASSERT_TRUE(theApp.GetGameWindow()->IsWindow());
        theApp.DestroyGameWindow();
    }
    for (UINT id : band)
        EXPECT_FALSE(art.Take(id)) << "strip " << id << " was left with the worker";
    EXPECT_TRUE(art.Take(IDP_LOGIN_FRAME)) << "what the game window does not show stays";
}

TEST_F(GameWindow, TheBrowserShowsOnceItsFirstNavigationHasCompleted) {
    CGameDialog* game = ShowGameWindow();
    EXPECT_FALSE(Inside(game).m_browser.IsWindowVisible());
    ASSERT_EQ(
        RaiseNavigateComplete2(Inside(game).m_browser, L"http://127.0.0.1/game.html?client=1"),
        S_OK);
    EXPECT_TRUE(Inside(game).m_browser.IsWindowVisible());
    ASSERT_EQ(RaiseNavigateComplete2(Inside(game).m_browser, L"http://127.0.0.1/next.html"), S_OK);
    EXPECT_TRUE(Inside(game).m_browser.IsWindowVisible());
}

struct KeyCase {
    const char* name;
    WPARAM key;
    bool reachesTarget;
};

class GameKeys : public testing::TestWithParam<KeyCase> {
protected:
    void TearDown() override { theApp.DestroyGameWindow(); }
};

// Enter and Esc go to the window they were typed in, untouched; other keys still get the
// dialog's keyboard handling.
TEST_P(GameKeys, EnterAndEscapeGoToThePageUntouched) {
    CGameDialog* game = ShowGameWindow();
    MSG msg{Inside(game).m_btnClose.m_hWnd, WM_KEYDOWN, GetParam().key, 0, 0, {}};
    EXPECT_EQ(CWnd::WalkPreTranslateTree(&msg) == FALSE, GetParam().reachesTarget);

    for (int id : {IDOK, IDCANCEL})
        SendCommand(game->m_hWnd, id);
    EXPECT_TRUE(game->IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, GameKeys,
                         testing::Values(KeyCase{"Enter", VK_RETURN, true},
                                         KeyCase{"Escape", VK_ESCAPE, true},
                                         KeyCase{"Tab", VK_TAB, false}),
                         RowName());

std::wstring ToolText(CGameDialog& game, HWND button, bool* registered) {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = game.m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    *registered = Inside(game).m_pToolTip->SendMessage(TTM_GETTOOLINFOW, 0,
                                                       reinterpret_cast<LPARAM>(&tool)) != FALSE;
    tool.lpszText = text;
    Inside(game).m_pToolTip->SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(GameWindow, OnlyTheWindowButtonsHaveTooltips) {
    struct {
        int id;
        const wchar_t* tip;
    } const kTips[] = {
        {IDC_GAME_NORMAL, L"还原"},  {IDC_GAME_MAX, L"最大化"},
        {IDC_GAME_MIN, L"最小化"},   {IDC_GAME_FULL, L"按F11进入/退出全屏"},
        {IDC_GAME_CLOSE, nullptr},   {IDC_GAME_BOSS, nullptr},
        {IDC_GAME_REFRESH, nullptr}, {IDC_GAME_SERVER, nullptr},
        {IDC_GAME_CLEAN, nullptr},
    };
    CGameDialog* game = theApp.GetGameWindow();
    ASSERT_TRUE(Inside(game).m_pToolTip);
    EXPECT_EQ(Inside(game).m_pToolTip->SendMessage(TTM_GETTOOLCOUNT), 4);
    for (const auto& tip : kTips) {
        bool registered = false;
        const std::wstring text = ToolText(*game, game->GetDlgItem(tip.id), &registered);
        EXPECT_EQ(registered, tip.tip != nullptr) << "button " << tip.id;
        if (tip.tip) {
            EXPECT_EQ(text, tip.tip) << "button " << tip.id;
        }
    }
}

// The mouse move reaches the tooltip only through the window's pre-translation in the
// message loop; the tip shows once the mouse has rested.
TEST_F(GameWindow, HoveringTheMinimiseButtonShowsItsTooltip) {
    CGameDialog* game = ShowGameWindow();
    HWND button = Inside(game).m_btnMin.m_hWnd;
    const RECT rc = WindowRect(button);
    ::SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::PostMessageW(button, WM_MOUSEMOVE, 0,
                   MAKELPARAM((rc.right - rc.left) / 2, (rc.bottom - rc.top) / 2));
    const bool shown =
        PumpUntil([&] { return Inside(game).m_pToolTip->IsWindowVisible() != FALSE; });
    ASSERT_TRUE(shown);
    wchar_t text[80] = {};
    TTTOOLINFOW current{};
    current.cbSize = sizeof(current);
    current.lpszText = text;
    ASSERT_TRUE(Inside(game).m_pToolTip->SendMessage(TTM_GETCURRENTTOOLW, 0,
                                                     reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(button));
    EXPECT_STREQ(text, L"最小化");
}

struct TrayCase {
    const char* name;
    WPARAM iconId;
    LPARAM mouse;
    LRESULT result;
    bool toggles;
};

class TrayIconMessages : public testing::TestWithParam<TrayCase> {
protected:
    void TearDown() override { theApp.DestroyGameWindow(); }
};

TEST_P(TrayIconMessages, OnlyADoubleClickOnOurIconTogglesTheWindow) {
    CGameDialog* game = ShowGameWindow();
    for (bool visibleBefore : {true, false}) {
        EXPECT_EQ(game->SendMessage(WM_TRAY_NOTIFY, GetParam().iconId, GetParam().mouse),
                  GetParam().result);
        EXPECT_EQ(game->IsWindowVisible() != FALSE, visibleBefore != GetParam().toggles);
        game->ShowWindow(visibleBefore ? SW_HIDE : SW_SHOW);
    }
    EXPECT_EQ(Inside(game).m_nMode, CGameDialog::Mode::Maximized);
}

INSTANTIATE_TEST_SUITE_P(Messages, TrayIconMessages,
                         testing::Values(TrayCase{"DoubleClick", 128, WM_LBUTTONDBLCLK, 0, true},
                                         TrayCase{"SingleClick", 128, WM_LBUTTONDOWN, 0, false},
                                         TrayCase{"ButtonUp", 128, WM_LBUTTONUP, 0, false},
                                         TrayCase{"OtherIcon", 127, WM_LBUTTONDBLCLK, 1, false}),
                         RowName());

BOOL CALLBACK FindPopupMenu(HWND hwnd, LPARAM out) {
    wchar_t name[16] = {};
    ::GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) != L"#32768" || !::IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<HWND*>(out) = hwnd;
    return FALSE;
}

// The window of the popup menu on screen, or null.
HWND OpenPopupMenu() {
    HWND menuWindow = nullptr;
    ::EnumWindows(&FindPopupMenu, reinterpret_cast<LPARAM>(&menuWindow));
    return menuWindow;
}

// The menu is looked at from inside its own loop, then dismissed: nothing follows.
TEST_F(GameWindow, TheIconMenuOffersExitAloneAndDismissingItDoesNothing) {
    CGameDialog* game = ShowGameWindow();
    int items = -1;
    UINT command = 0;
    wchar_t text[32] = {};
    TimedAction inspect([&] {
        const HWND menuWindow = OpenPopupMenu();
        if (!menuWindow)
            return false;
        auto menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
        items = ::GetMenuItemCount(menu);
        command = ::GetMenuItemID(menu, 0);
        ::GetMenuStringW(menu, 0, text, 32, MF_BYPOSITION);
        ::EndMenu();
        return true;
    });
    EXPECT_EQ(game->SendMessage(WM_TRAY_NOTIFY, 128, WM_RBUTTONUP), 0);
    ASSERT_TRUE(inspect.Done());
    EXPECT_EQ(items, 1);
    EXPECT_EQ(command, static_cast<UINT>(ID_TRAY_EXIT));
    EXPECT_STREQ(text, L"退出");
    PumpPending();
    EXPECT_EQ(TakeQuitCode(), -1);
    EXPECT_TRUE(game->IsWindowVisible());
}

// Another window of ours holds the foreground when the player right-clicks the icon, as
// any other program's window would: the menu must take the foreground for its owner, or a
// click elsewhere would not close it, and that holds for a game window hidden by the boss
// key too. The foreground is read as the menu loop begins: a loaded machine's late focus
// events can close the menu under Wine before a timer sees it.
HWND g_menuOwner = nullptr;
HWND g_foregroundAtMenu = nullptr;
bool g_menuLoopEntered = false;

LRESULT CALLBACK WatchMenuLoop(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_ENTERMENULOOP && call->hwnd == g_menuOwner &&
        !g_menuLoopEntered) {
        g_menuLoopEntered = true;
        g_foregroundAtMenu = ::GetForegroundWindow();
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

class IconMenuForeground : public GameWindow, public testing::WithParamInterface<bool> {};

TEST_P(IconMenuForeground, TheIconMenuOpensWithTheGameWindowInTheForeground) {
    CGameDialog* game = ShowGameWindow();
    if (GetParam())
        Inside(game).ToggleVisible();
    UniqueWindow other(::CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                         50, nullptr, nullptr, nullptr, nullptr));
    ::SetForegroundWindow(other.Get());
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == other.Get(); }));
    g_menuOwner = game->m_hWnd;
    g_menuLoopEntered = false;
    g_foregroundAtMenu = nullptr;
    const UniqueHook hook(
        ::SetWindowsHookExW(WH_CALLWNDPROC, &WatchMenuLoop, nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    TimedAction dismiss([] {
        if (!OpenPopupMenu())
            return false;
        ::EndMenu();
        return true;
    });
    game->SendMessage(WM_TRAY_NOTIFY, 128, WM_RBUTTONUP);
    ASSERT_TRUE(g_menuLoopEntered);
    EXPECT_EQ(g_foregroundAtMenu, game->m_hWnd);
}

INSTANTIATE_TEST_SUITE_P(GameStates, IconMenuForeground, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "HiddenByTheBossKey" : "Shown";
                         });

struct CloseCase {
    const char* name;
    int command;
    int answer;
    int quitCode;
};

class CloseCommands : public testing::TestWithParam<CloseCase> {
protected:
    void TearDown() override {
        theApp.DestroyGameWindow();
        TakeQuitCode();
    }
};

TEST_P(CloseCommands, QuitWithCode16OnlyAfterConfirmation) {
    CGameDialog* game = ShowGameWindow();
    ConfirmationAnswer answer(GetParam().answer);
    SendCommand(game->m_hWnd, GetParam().command);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(answer.Question(), kCloseQuestion);
    EXPECT_EQ(TakeQuitCode(), GetParam().quitCode);
    EXPECT_EQ(theApp.m_pGameWindow, game);
    EXPECT_TRUE(game->IsWindowVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CloseCommands,
    testing::Values(CloseCase{"CloseButtonConfirmed", IDC_GAME_CLOSE, IDC_CONFIRM_OK, 16},
                    CloseCase{"CloseButtonCancelled", IDC_GAME_CLOSE, IDC_CONFIRM_CANCEL, -1},
                    CloseCase{"IconMenuExitConfirmed", ID_TRAY_EXIT, IDC_CONFIRM_OK, 16},
                    CloseCase{"IconMenuExitCancelled", ID_TRAY_EXIT, IDC_CONFIRM_CANCEL, -1}),
    RowName());

// The first of this thread's windows whose object is of the given class.
template <class Dialog> Dialog* FindDialog() {
    Dialog* found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) {
            auto* dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(hwnd));
            *reinterpret_cast<Dialog**>(out) = dialog;
            return dialog ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A quit confirmed while the veil is up stops the purge as the player answers, not once
// the question's window has gone: Wine takes two seconds to hide a window without a
// window manager, and the purge would run on through them. The worker's report is kept
// back so that the veil stays up however quickly the purge ends.
TEST_F(GameWindow, AQuitConfirmedDuringAPurgeStopsItBeforeTheQuestionGoes) {
    static int stopRequestedAsTheQuestionWent = -1;
    stopRequestedAsTheQuestionWent = -1;
    const UniqueHook watch(::SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code == HC_ACTION && call->message == WM_DESTROY &&
                dynamic_cast<CConfirmDlg*>(CWnd::FromHandlePermanent(call->hwnd))) {
                if (CCleanCacheDlg* veil = FindDialog<CCleanCacheDlg>())
                    stopRequestedAsTheQuestionWent = veil->m_bCancel.load();
            }
            return ::CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId()));
    const UniqueHook holdReport(::SetWindowsHookExW(
        WH_GETMESSAGE,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            auto* msg = reinterpret_cast<MSG*>(lParam);
            if (code == HC_ACTION && msg->message == WM_CLEAN_CACHE_DONE)
                msg->message = WM_NULL;
            return ::CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(watch && holdReport);
    CGameDialog* game = ShowGameWindow();
    ConfirmationAnswer answer(IDC_CONFIRM_OK);
    TimedAction exitFromTheIcon([game] {
        if (!FindDialog<CCleanCacheDlg>())
            return false;
        ::PostMessageW(game->m_hWnd, WM_COMMAND, ID_TRAY_EXIT, 0);
        return true;
    });
    SendCommand(game->m_hWnd, IDC_GAME_CLEAN);
    ASSERT_TRUE(exitFromTheIcon.Done());
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(stopRequestedAsTheQuestionWent, 1);
    EXPECT_EQ(TakeQuitCode(), 16);
    EXPECT_EQ(FindDialog<CCleanCacheDlg>(), nullptr);
}

// Keys pressed and let go through the system's input, as a keyboard would; a key pressed
// again with no release in between is what auto-repeat sends.
void SendKey(UINT virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(input));
}

// Counts the hot key presses that reach one window.
class HotKeyTraffic {
public:
    explicit HotKeyTraffic(HWND window) : m_hook(Install(window)) {}
    ~HotKeyTraffic() { s_window = nullptr; }
    int Presses() const { return s_presses; }

private:
    static HHOOK Install(HWND window) {
        s_window = window;
        s_presses = 0;
        return ::SetWindowsHookExW(
            WH_GETMESSAGE,
            [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
                const auto* msg = reinterpret_cast<const MSG*>(lParam);
                if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == s_window) {
                    s_presses += msg->message == WM_HOTKEY;
                }
                return ::CallNextHookEx(nullptr, code, wParam, lParam);
            },
            nullptr, ::GetCurrentThreadId());
    }

    static inline HWND s_window = nullptr;
    static inline int s_presses = 0;
    UniqueHook m_hook;
};

struct HeldKeyCase {
    const char* name;
    UINT key;
};

class HeldKeys : public GameWindow, public testing::WithParamInterface<HeldKeyCase> {
protected:
    static std::pair<bool, CGameDialog::Mode> State(CGameDialog& game) {
        return {game.IsWindowVisible() != FALSE, Inside(game).m_nMode};
    }
};

// A held key sends press after press with no release between; the first one acts, the
// rest do not. The key acts again once it has been let go and pressed anew.
TEST_P(HeldKeys, OnePressActsOnceHoweverLongTheKeyIsHeld) {
    CGameDialog* game = ShowGameWindow();
    HotKeyTraffic traffic(game->m_hWnd);
    ASSERT_TRUE(traffic.Presses() == 0);
    const auto before = State(*game);
    for (int i = 0; i < 4; ++i)
        SendKey(GetParam().key, false);
    ASSERT_TRUE(PumpUntil([&] { return traffic.Presses() == 4; }));
    const auto toggled = State(*game);
    EXPECT_NE(toggled, before) << "four presses of a held key acted an even number of times";
    SendKey(GetParam().key, true);
    ASSERT_TRUE(PumpUntil([&] { return !(::GetAsyncKeyState(GetParam().key) & 0x8000); }));

    SendKey(GetParam().key, false);
    SendKey(GetParam().key, true);
    ASSERT_TRUE(PumpUntil([&] { return traffic.Presses() == 5; }));
    EXPECT_EQ(State(*game), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeys,
                         testing::Values(HeldKeyCase{"BossKey", VK_F10},
                                         HeldKeyCase{"FullScreen", VK_F11}),
                         RowName());

// Another launcher held the keys when this one asked; once they are free, the game window
// takes them as it is shown or activated again, but not while a key is held down.
TEST_F(GameWindow, KeysHeldElsewhereAtFirstAreTakenWhenTheWindowComesBack) {
    const int elsewhere = 0xC0DE;
    ASSERT_TRUE(::RegisterHotKey(nullptr, elsewhere, 0, VK_F10));
    CGameDialog* game = ShowGameWindow();
    ::UnregisterHotKey(nullptr, elsewhere);
    EXPECT_TRUE(IsHotKeyFree(VK_F10)) << "asked again before the window came back";
    EXPECT_FALSE(IsHotKeyFree(VK_F11));

    // Shown without activation: the display's focus news would tell Wine the key is up.
    // News of the first show still on its way can say so too, after the press: the press is
    // made again until Wine holds it down.
    ASSERT_TRUE(PumpUntil(
        [] {
            SendKey(VK_F10, false);
            PumpPending();
            return ::GetAsyncKeyState(VK_F10) < 0;
        },
        5000));
    game->ShowWindow(SW_HIDE);
    game->ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(IsHotKeyFree(VK_F10)) << "taken while held down";
    SendKey(VK_F10, true);
    PumpPending();

    game->ShowWindow(SW_HIDE);
    game->ShowWindow(SW_SHOW);
    EXPECT_FALSE(IsHotKeyFree(VK_F10));
    HotKeyTraffic traffic(game->m_hWnd);
    SendKey(VK_F10, false);
    SendKey(VK_F10, true);
    ASSERT_TRUE(PumpUntil([&] { return traffic.Presses() == 1; }));
    EXPECT_FALSE(game->IsWindowVisible());
}

TEST_F(GameWindow, ACancelledServerChoiceChangesNothing) {
    CGameDialog* game = ShowGameWindow();
    SendCommand(game->m_hWnd, IDC_GAME_NORMAL);
    const RECT before = WindowRect(game->m_hWnd);
    {
        ConfirmationAnswer answer(IDC_CONFIRM_CANCEL);
        ::SendMessageW(Inside(game).m_btnServer.m_hWnd, BM_CLICK, 0, 0);
        ASSERT_TRUE(answer.Answered());
        EXPECT_EQ(answer.Question(), kServerQuestion);
    }
    EXPECT_EQ(theApp.m_pGameWindow, game);
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_EQ(Inside(game).m_nMode, CGameDialog::Mode::Normal);
    EXPECT_EQ(WindowRect(game->m_hWnd), before);
    EXPECT_FALSE(IsHotKeyFree(VK_F10));
    EXPECT_TRUE(HasTrayIcon(game->m_hWnd, 128));
}

TEST_F(GameWindow, MinimiseButtonMinimisesAndARestoreBringsTheModeBack) {
    CGameDialog* game = ShowGameWindow();
    const RECT before = WindowRect(game->m_hWnd);
    SendCommand(game->m_hWnd, IDC_GAME_MIN);
    EXPECT_TRUE(game->IsIconic());
    game->ShowWindow(SW_RESTORE);
    EXPECT_FALSE(game->IsIconic());
    EXPECT_EQ(WindowRect(game->m_hWnd), before);
    EXPECT_EQ(Inside(game).m_nMode, CGameDialog::Mode::Maximized);
}

} // namespace
