#include "tests/game/LoginWindowFixture.h"
#include "app/CLoginApp.h"
#include "framework/CVariant.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "res/resource.h"
#include "tests/game/GameTestSupport.h"

void LoginWindowFixture::SetUp() {
    ASSERT_TRUE(m_server.IsRunning());
    m_server.SetPage("/portal.html", "<html><body><p>portal</p></body></html>");
    theApp.m_pMainWnd = &m_login;
    ASSERT_TRUE(m_login.Create(IDD_LOGIN_DIALOG));
    ASSERT_NE(m_login.m_pActiveDlg, nullptr);
    NavigateLogin("/portal.html");
    ASSERT_TRUE(PumpUntil([&] { return m_server.Count("/portal.html") == 1; }));
    ASSERT_EQ(theApp.m_pGameWindow, nullptr);
}

void LoginWindowFixture::ShutDown() {
    m_login.DestroyWindow();
    delete m_login.m_pActiveDlg;
    m_login.m_pActiveDlg = nullptr;
    theApp.DestroyGameWindow();
    theApp.m_pMainWnd = nullptr;
    TakeQuitCode();
}

void LoginWindowFixture::NavigateLogin(const std::string& target) {
    CVariant empty;
    m_login.m_pActiveDlg->m_browser.Navigate(m_server.Url(target).c_str(), empty.Get(), empty.Get(),
                                             empty.Get(), empty.Get());
}

CGameDialog* LoginWindowFixture::HandOffTo(const std::string& target) {
    NavigateLogin(target);
    EXPECT_TRUE(
        PumpUntil([&] { return theApp.m_pGameWindow != nullptr && m_server.Count(target) >= 1; }));
    return theApp.m_pGameWindow;
}

bool LoginWindowFixture::FlushLoginRequests() {
    const std::string flush = "/flush-" + std::to_string(++m_nFlushes) + ".html";
    NavigateLogin(flush);
    return PumpUntil([&] { return m_server.Count(flush) == 1; });
}

void LoginWindowFixture::ChooseServer(CGameDialog& game, int answer) {
    ConfirmationAnswer confirmation(answer);
    ::SendMessageW(game.m_btnServer.m_hWnd, BM_CLICK, 0, 0);
    ASSERT_TRUE(confirmation.Answered());
}

// The portal page has been asked for by now; with an engine its navigation completes soon
// after, and the panel shows its browser.
bool LoginWindowFixture::HasHtmlEngine() {
    static const bool engine =
        PumpUntil([&] { return m_login.m_pActiveDlg->m_browser.IsWindowVisible() != FALSE; }, 5000);
    return engine;
}
