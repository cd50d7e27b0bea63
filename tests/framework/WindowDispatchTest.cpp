#include "framework/CButton.h"
#include "framework/CDataExchange.h"
#include "framework/CDialogEx.h"
#include "res/resource.h"
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <new>

namespace {

// A dialog on the confirmation template; its OK button is id 1008.
class ProbeDialog : public CDialogEx {
public:
    ProbeDialog() : CDialogEx(IDD_CONFIRM_DIALOG) {}
    CButton m_button;
    int m_pings = 0;
    int m_hits = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_CONFIRM_OK, m_button); }
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map(CDialogEx::GetMessageMap(),
                                    {OnMessage(WM_APP, &ProbeDialog::OnPing),
                                     OnMessage(WM_NCHITTEST, &ProbeDialog::OnHitTest)});
        return &map;
    }

private:
    LRESULT OnPing(const Message& m) {
        ++m_pings;
        return static_cast<LRESULT>(m.wParam) + 1;
    }
    LRESULT OnHitTest(const Message&) {
        ++m_hits;
        return Default();
    }
};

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

    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_button.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(WindowBinding, DefaultReachesTheDialogProcedureFromAHandler) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    dlg.MoveWindow(100, 100, 256, 110);
    EXPECT_EQ(::SendMessageW(dlg.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTCLIENT);
    EXPECT_EQ(dlg.m_hits, 1);
}

TEST(WindowBinding, OwnerDrawRequestsAreReflectedToTheButton) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
    DrawProbe probe;
    HWND other = dlg.GetDlgItem(IDC_CONFIRM_CANCEL);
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
    ~SelfDeletingDialog() override { g_selfDeleted = true; }
    static void* operator new(size_t size) { return std::malloc(size); }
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
    void OnGone() { delete this; }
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
    EXPECT_FALSE(::IsWindow(hwnd));
}

} // namespace
