#include "framework/CDialogEx.h"
#include "framework/CWinApp.h"
#include "res/resource.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs a scripted action once the modal loop is up (the action is posted from
// OnInitDialog, so it runs inside the loop).
class ScriptedDialog : public CDialogEx {
public:
    explicit ScriptedDialog(std::function<void(ScriptedDialog&)> action)
        : CDialogEx(IDD_CONFIRM_DIALOG), m_action(std::move(action)) {}
    std::function<void(ScriptedDialog&)> m_action;
    HWND m_ownerSeen = nullptr;
    BOOL m_ownerEnabledDuringRun = TRUE;
    int m_keysSeen = 0;
    bool m_keepHidden = false;

    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F9) {
            ++m_keysSeen;
            return TRUE;
        }
        return CDialogEx::PreTranslateMessage(msg);
    }

protected:
    BOOL OnInitDialog() override {
        CDialogEx::OnInitDialog();
        m_ownerSeen = ::GetWindow(m_hWnd, GW_OWNER);
        m_bStayHidden = m_keepHidden;
        PostMessage(WM_APP);
        return TRUE;
    }
    const MessageMap* GetMessageMap() const override {
        static const MessageMap map(CDialogEx::GetMessageMap(),
                                    {OnMessage(WM_APP, &ScriptedDialog::OnScript)});
        return &map;
    }

private:
    LRESULT OnScript(const Message&) {
        if (m_ownerSeen)
            m_ownerEnabledDuringRun = ::IsWindowEnabled(m_ownerSeen);
        m_action(*this);
        return 0;
    }
};

void DrainQuit() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

struct ShowCase {
    const char* name;
    bool modal;
    bool keepHidden;
};

class DialogShow : public testing::TestWithParam<ShowCase> {};

// The confirmation template is a visible one: its dialog shows once initialised, modal or
// not, unless the initialisation asked it to stay hidden.
TEST_P(DialogShow, AVisibleTemplateShowsUnlessInitialisationKeptItHidden) {
    const ShowCase& c = GetParam();
    int visible = -1;
    ScriptedDialog dlg([&](ScriptedDialog& d) {
        visible = d.IsWindowVisible();
        d.EndDialog(IDOK);
    });
    dlg.m_keepHidden = c.keepHidden;
    if (c.modal) {
        EXPECT_EQ(dlg.DoModal(), IDOK);
    } else {
        ASSERT_TRUE(dlg.Create(IDD_CONFIRM_DIALOG));
        visible = dlg.IsWindowVisible();
        dlg.DestroyWindow();
    }
    ASSERT_NE(visible, -1);
    EXPECT_EQ(visible != FALSE, !c.keepHidden);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogShow,
                         testing::Values(ShowCase{"Modal", true, false},
                                         ShowCase{"ModalKeptHidden", true, true},
                                         ShowCase{"Modeless", false, false},
                                         ShowCase{"ModelessKeptHidden", false, true}),
                         [](const testing::TestParamInfo<ShowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ModalLoop, EndDialogEndsTheRunWithItsResult) {
    ScriptedDialog dlg([](ScriptedDialog& d) { d.EndDialog(42); });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(ModalLoop, EscapeCancelsAPlainDialog) {
    ScriptedDialog dlg([](ScriptedDialog& d) {
        HWND focus = ::GetDlgItem(d.m_hWnd, IDC_CONFIRM_OK);
        ::SetFocus(focus);
        ::PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(ModalLoop, QueuedMessagesMeetPreTranslateMessageFirst) {
    ScriptedDialog dlg([](ScriptedDialog& d) {
        ::PostMessageW(::GetDlgItem(d.m_hWnd, IDC_CONFIRM_OK), WM_KEYDOWN, VK_F9, 0);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_keysSeen, 1);
}

// A quit request ends every modal run it passes through and stays queued with its code,
// so the outermost run ends too and the process can exit with it.
TEST(ModalLoop, QuitMessageEndsNestedRunsAndKeepsItsCode) {
    DrainQuit();
    INT_PTR inner = 0;
    ScriptedDialog outer([&inner](ScriptedDialog&) {
        ScriptedDialog nested([](ScriptedDialog&) { ::PostQuitMessage(16); });
        inner = nested.DoModal();
    });
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_EQ(inner, -1);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 16u);
    DrainQuit();
}

// Without a parent, a modal dialog belongs to the main window (disabled while it runs)
// and the main window itself runs ownerless.
TEST(ModalLoop, ParentlessDialogsAreOwnedByTheMainWindow) {
    CWinApp app;
    ScriptedDialog frame([&](ScriptedDialog& f) {
        ScriptedDialog child([](ScriptedDialog& d) { d.EndDialog(2); });
        EXPECT_EQ(child.DoModal(), 2);
        EXPECT_EQ(child.m_ownerSeen, f.m_hWnd);
        EXPECT_FALSE(child.m_ownerEnabledDuringRun);
        EXPECT_TRUE(::IsWindowEnabled(f.m_hWnd));
        f.EndDialog(1);
    });
    app.m_pMainWnd = &frame;
    EXPECT_EQ(frame.DoModal(), 1);
    EXPECT_EQ(frame.m_ownerSeen, nullptr);
    app.m_pMainWnd = nullptr;
}

} // namespace
