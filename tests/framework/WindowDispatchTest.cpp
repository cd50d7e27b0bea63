/*
 * These tests check that the window framework ties C++ objects to their windows and sends each
 * message through the class's message map, which is built on its base class's map. Each probe
 * dialog is made from the confirmation template and records what reaches its handlers, and the
 * tests send messages to it directly. They then check counters, return values and whether the
 * window still exists. Two self-deleting dialogs free themselves inside a handler, so any later
 * use of the object by the dispatcher would go through garbage. CrackedProbe counts WM_MOVE calls
 * around its WM_WINDOWPOSCHANGED handler to show where the default processing ran.
 */
#include "framework/CButton.h"
#include "framework/CDataExchange.h"
#include "framework/CDialogEx.h"
#include "res/resource.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <vector>

namespace {

// A dialog on the confirmation template; its OK button is id 1008.
class ProbeDialog : public CDialogEx {
public:
    ProbeDialog() : CDialogEx(IDD_CONFIRM_DIALOG) {}
    // Bound to IDC_CONFIRM_OK by DoDataExchange, so the first test expects it to be found from the
    // button's handle and to lose that handle when the dialog is destroyed.
    CButton m_button;
    // Counts of OnPing and OnHitTest calls, read by the tests after each SendMessageW.
    int m_pings = 0;
    int m_hits = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_CONFIRM_OK, m_button); }
    const MessageMap* GetMessageMap() const override {
        // The function-local static is built once, on the first call, and is shared by every
        // ProbeDialog. The base class's map is passed as its parent.
        static const MessageMap map(CDialogEx::GetMessageMap(),
                                    {OnMessage(WM_APP, &ProbeDialog::OnPing),
                                     OnMessage(WM_NCHITTEST, &ProbeDialog::OnHitTest)});
        return &map;
    }

private:
    LRESULT OnPing(const Message& m) {
        ++m_pings;
        // The handler's result comes back to the sender unchanged: a wParam of 41 returns 42.
        return static_cast<LRESULT>(m.wParam) + 1;
    }
    LRESULT OnHitTest(const Message&) {
        ++m_hits;
        // Default() lets the dialog's usual processing compute the hit-test code, so the result
        // shows that the default path was reached from inside a handler.
        return Default();
    }
};

// Counts DrawItem calls. Once it is subclassed onto the dialog's cancel button, a WM_DRAWITEM sent
// to the dialog must reach it by reflection.
class DrawProbe : public CButton {
public:
    int m_draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_draws; }
};

TEST(WindowBinding, WindowIsBoundFromCreationUntilItIsDestroyed) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    HWND hwnd = dlg.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dlg);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_button.m_hWnd), &dlg.m_button);

    EXPECT_EQ(::SendMessageW(hwnd, WM_APP, 41, 0), 42);
    EXPECT_EQ(dlg.m_pings, 1);

    // Destroying the dialog must clear both its own handle and the handle of the child object
    // bound through DoDataExchange.
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_button.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowBinding, DefaultReachesTheDialogProcedureFromAHandler) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    // The window now spans x 100..356 and y 100..210, so the screen point (150, 150) falls in its
    // client area and the default hit test gives HTCLIENT.
    dlg.MoveWindow(100, 100, 256, 110);
    EXPECT_EQ(::SendMessageW(dlg.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
    EXPECT_EQ(dlg.m_hits, 1);
}

TEST(WindowBinding, OwnerDrawRequestsAreReflectedToTheButton) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    DrawProbe probe;
    HWND other = dlg.GetDlgItem(IDC_CONFIRM_CANCEL);
    // Attaches the probe to a button that already exists, so the dialog can find an object for the
    // handle in hwndItem.
    ASSERT_TRUE(probe.SubclassWindow(other));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = IDC_CONFIRM_CANCEL;
    dis.hwndItem = other;
    EXPECT_EQ(
        ::SendMessageW(dlg.m_hWnd, WM_DRAWITEM, IDC_CONFIRM_CANCEL, reinterpret_cast<LPARAM>(&dis)),
        TRUE);
    EXPECT_EQ(probe.m_draws, 1);
}

// A dialog whose command handler frees it, as the game window's server-choice command
// does. Its storage is scribbled over when freed, so a dispatcher that touched the object
// after the handler would call through a garbage vtable.
bool g_selfDeleted = false;

class SelfDeletingDialog : public CDialogEx {
public:
    SelfDeletingDialog() : CDialogEx(IDD_CONFIRM_DIALOG) {}
    // The flag lets a test see that the destructor ran, even though the object's memory is gone
    // afterwards.
    ~SelfDeletingDialog() override { g_selfDeleted = true; }
    static void* operator new(size_t size) { return std::malloc(size); }
    // The sized delete receives the object's size, so the whole block can be overwritten before it
    // is freed. Any later virtual call on this object then goes through the scribbled bytes.
    static void operator delete(void* p, size_t size) {
        std::memset(p, 0xDD, size);
        std::free(p);
    }

protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map(CDialogEx::GetMessageMap(),
                                    {OnCommand(IDC_CONFIRM_OK, &SelfDeletingDialog::OnGone)});
        return &map;
    }

private:
    // The dispatcher must not touch the object once this returns.
    void OnGone() { delete this; }
};

// The same, gone from a handler after which the default processing was to run.
class SelfDeletingOnClose : public SelfDeletingDialog {
protected:
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map(SelfDeletingDialog::GetMessageMap(),
                                    {BeforeDefault<WM_CLOSE>(&SelfDeletingOnClose::OnClose)});
        return &map;
    }

private:
    void OnClose() { delete this; }
};

// Handlers of cracked arguments, the window-position one with the default processing where
// the test puts it. The default processing of WM_WINDOWPOSCHANGED is what sends WM_MOVE,
// so the moves seen before and after the handler tell where the default ran.
class CrackedProbe : public CDialogEx {
public:
    explicit CrackedProbe(DefaultProcessing when) : CDialogEx(IDD_CONFIRM_DIALOG), m_when(when) {}
    // Chooses which of the three static maps GetMessageMap returns. It is fixed at construction.
    DefaultProcessing m_when;
    std::vector<POINT> m_moves;
    // For each handler call, the number of moves recorded at that moment.
    std::vector<size_t> m_movesSeenByHandler;
    std::vector<WINDOWPOS> m_positions;
    std::vector<std::pair<UINT, SIZE>> m_sizes;

protected:
    const MessageMap* GetMessageMap() const override {
        // A map is made once for its class; the probe keeps one for each processing.
        static const MessageMap before = Map(DefaultProcessing::BeforeHandler);
        static const MessageMap after = Map(DefaultProcessing::AfterHandler);
        static const MessageMap never = Map(DefaultProcessing::Never);
        switch (m_when) {
        case DefaultProcessing::BeforeHandler:
            return &before;
        case DefaultProcessing::AfterHandler:
            return &after;
        case DefaultProcessing::Never:
            break;
        }
        // Never breaks out of the switch to this return, as does any value that is not listed.
        return &never;
    }

private:
    MessageMap Map(DefaultProcessing when) const {
        // The same three entries with a different default placement. WM_MOVE and WM_SIZE are
        // handled instead of the default, so they only record their cracked arguments.
        return MessageMap(CDialogEx::GetMessageMap(),
                          {Cracked<WM_WINDOWPOSCHANGED>(&CrackedProbe::OnWindowPosChanged, when),
                           InsteadOfDefault<WM_MOVE>(&CrackedProbe::OnMove),
                           InsteadOfDefault<WM_SIZE>(&CrackedProbe::OnSize)});
    }
    void OnMove(POINT corner) { m_moves.push_back(corner); }
    void OnSize(UINT type, SIZE client) { m_sizes.emplace_back(type, client); }
    void OnWindowPosChanged(const WINDOWPOS& pos) {
        m_positions.push_back(pos);
        m_movesSeenByHandler.push_back(m_moves.size());
    }
};

TEST(WindowBinding, AHandlerMayDeleteItsOwnWindowObject) {
    g_selfDeleted = false;
    auto* dlg = new SelfDeletingDialog;
    ASSERT_TRUE(dlg->Create(IDD_CONFIRM_DIALOG));
    HWND hwnd = dlg->m_hWnd;
    HWND button = ::GetDlgItem(hwnd, IDC_CONFIRM_OK);
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_CONFIRM_OK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    EXPECT_TRUE(g_selfDeleted);
    // The dialog's window is destroyed as part of the deletion inside the handler.
    EXPECT_FALSE(::IsWindow(hwnd));
}

struct ProcessingCase {
    const char* name;
    DefaultProcessing when;
    // Moves the handler should have seen when it ran, and the total moves once SendMessageW
    // returns.
    size_t movesSeenByHandler;
    size_t movesAfterwards;
};

TEST(CrackedMessages, TheDefaultProcessingRunsWhereTheEntrySays) {
    const ProcessingCase cases[] = {
        {"before the handler", DefaultProcessing::BeforeHandler, 1, 1},
        {"after the handler", DefaultProcessing::AfterHandler, 0, 1},
        {"never", DefaultProcessing::Never, 0, 0},
    };
    // BeforeHandler: the default sends WM_MOVE first, so the handler sees 1 and the total is 1.
    // AfterHandler: the handler sees 0, then the default adds 1. Never: 0 and 0.
    for (const ProcessingCase& c : cases) {
        SCOPED_TRACE(c.name);
        CrackedProbe dlg(c.when);
        ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
        // Create's own positioning may already have recorded moves, so the vectors are cleared
        // before the message under test.
        dlg.m_moves.clear();
        dlg.m_positions.clear();
        dlg.m_movesSeenByHandler.clear();
        // SWP_NOSIZE and SWP_NOZORDER leave only the move to (-20, 30) for the default processing
        // to report.
        WINDOWPOS pos{dlg.m_hWnd, nullptr, -20, 30, 256, 110, SWP_NOSIZE | SWP_NOZORDER};
        ::SendMessageW(dlg.m_hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        ASSERT_EQ(dlg.m_positions.size(), 1u);
        EXPECT_EQ(dlg.m_positions[0].x, -20);
        EXPECT_EQ(dlg.m_positions[0].y, 30);
        EXPECT_EQ(dlg.m_movesSeenByHandler[0], c.movesSeenByHandler);
        EXPECT_EQ(dlg.m_moves.size(), c.movesAfterwards);
    }
}

// MAKELPARAM stores -1200 and -3 as 16-bit words. They come back negative only if cracking
// sign-extends them, rather than reading them as 65536-1200 and so on.
TEST(CrackedMessages, ArgumentsArriveCrackedAndSigned) {
    CrackedProbe dlg(DefaultProcessing::Never);
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    dlg.m_moves.clear();
    dlg.m_sizes.clear();
    ::SendMessageW(dlg.m_hWnd, WM_MOVE, 0, MAKELPARAM(-1200, -3));
    ::SendMessageW(dlg.m_hWnd, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(640, 480));
    ASSERT_EQ(dlg.m_moves.size(), 1u);
    EXPECT_EQ(dlg.m_moves[0].x, -1200);
    EXPECT_EQ(dlg.m_moves[0].y, -3);
    ASSERT_EQ(dlg.m_sizes.size(), 1u);
    EXPECT_EQ(dlg.m_sizes[0].first, static_cast<UINT>(SIZE_MINIMIZED));
    EXPECT_EQ(dlg.m_sizes[0].second.cx, 640);
    EXPECT_EQ(dlg.m_sizes[0].second.cy, 480);
}

// The default processing due after a handler is skipped when the handler deleted its own
// object; reaching it would call through the scribbled vtable.
TEST(CrackedMessages, NoDefaultProcessingAfterAHandlerDeletedItsObject) {
    g_selfDeleted = false;
    auto* dlg = new SelfDeletingOnClose;
    ASSERT_TRUE(dlg->Create(IDD_CONFIRM_DIALOG));
    HWND hwnd = dlg->m_hWnd;
    // The handler deletes the object and its window, and SendMessageW still returns 0.
    EXPECT_EQ(::SendMessageW(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(g_selfDeleted);
    EXPECT_FALSE(::IsWindow(hwnd));
}

} // namespace
