#include "login/CLoginActiveDlg.h"
#include "tests/game/LoginWindowFixture.h"
#include <gtest/gtest.h>

namespace {

class LoginPanel : public LoginWindowFixture {};

// The panel shows over its frame, once the frame does.
TEST_F(LoginPanel, LiesOverItsShownFrame) {
    ASSERT_TRUE(m_login.IsWindowVisible());
    ASSERT_TRUE(m_login.m_pActiveDlg->IsWindowVisible());
    RECT frame{};
    RECT panel{};
    m_login.GetWindowRect(&frame);
    m_login.m_pActiveDlg->GetWindowRect(&panel);
    EXPECT_TRUE(::EqualRect(&frame, &panel));
    EXPECT_FALSE(m_login.m_pActiveDlg->GetExStyle() & WS_EX_TOPMOST);
}

struct ActivationCase {
    const char* name;
    WORD hitTest;
    LRESULT answer;
};

class PanelActivation : public LoginWindowFixture,
                        public testing::WithParamInterface<ActivationCase> {};

// Only a click on the panel itself activates it: a window manager offering it the focus
// comes through Wine as a click on a caption or a menu bar, which the panel has not.
TEST_P(PanelActivation, OnlyAClickOnThePanelItselfActivatesIt) {
    const ActivationCase& c = GetParam();
    HWND panel = m_login.m_pActiveDlg->m_hWnd;
    EXPECT_EQ(::SendMessageW(panel, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(panel),
                             MAKELPARAM(c.hitTest, WM_LBUTTONDOWN)),
              c.answer);
}

INSTANTIATE_TEST_SUITE_P(HitTests, PanelActivation,
                         testing::Values(ActivationCase{"Client", HTCLIENT, MA_ACTIVATE},
                                         ActivationCase{"Caption", HTCAPTION, MA_NOACTIVATE},
                                         ActivationCase{"MenuBar", HTMENU, MA_NOACTIVATE}),
                         [](const testing::TestParamInfo<ActivationCase>& info) {
                             return info.param.name;
                         });

} // namespace
