// The server's winsock header must come before windows.h.
#include "tests/support/LoopbackHttpServer.h"
#include "tests/game/LoginWindowFixture.h"
#include "app/CLoginApp.h"
#include "framework/CVariant.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "res/resource.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GameWindowTestAccess.h"
#include "tests/support/LoginPanelTestAccess.h"
#include <algorithm>

// The server is built with the fixture, so it is already listening when SetUp checks it. It is
// held by pointer so the header only needs a forward declaration of LoopbackHttpServer.
LoginWindowFixture::LoginWindowFixture() : m_server(std::make_unique<LoopbackHttpServer>()) {}

// Defined here, where LoopbackHttpServer is a complete type, because the unique_ptr's deleter
// needs it.
LoginWindowFixture::~LoginWindowFixture() = default;

void LoginWindowFixture::SetUp() {
    ASSERT_TRUE(m_server->Running());
    theApp.SetLoginWindow(&m_login);
    ASSERT_TRUE(m_login.Create(IDD_LOGIN_DIALOG));
    ASSERT_NE(m_login.m_pActiveDlg, nullptr);
    NavigateLogin("/portal.html");
    // Each test starts once the portal has been requested exactly once, so a second request for it
    // before this point also fails the setup.
    ASSERT_TRUE(PumpUntil([&] { return Requests("/portal.html") == 1; }));
    ASSERT_EQ(theApp.m_pGameWindow, nullptr);
}

void LoginWindowFixture::ShutDown() {
    m_login.DestroyWindow();
    m_login.m_pActiveDlg.reset();
    theApp.DestroyGameWindow();
    theApp.SetLoginWindow(nullptr);
    TakeQuitCode();
}

void LoginWindowFixture::NavigateLogin(const std::string& target) {
    // The same empty variant is passed for each of the four optional Navigate arguments.
    CVariant empty;
    Inside(m_login.m_pActiveDlg)
        .m_browser.Navigate(Url(target).c_str(), empty.Get(), empty.Get(), empty.Get(),
                            empty.Get());
}

std::wstring LoginWindowFixture::Url(const std::string& target) const {
    // Widens one char to one wchar_t, which is right for the ASCII paths and queries used here:
    // "/portal.html" becomes L"/portal.html".
    return m_server->Url(std::wstring(target.begin(), target.end()).c_str());
}

int LoginWindowFixture::Requests(const std::string& target) const {
    const std::vector<std::string> paths = m_server->Paths();
    // Counts exact matches only, so "/game.html?round=1&client=1" and "/game.html?round=1" are
    // different targets.
    return static_cast<int>(std::count(paths.begin(), paths.end(), target));
}

CGameDialog* LoginWindowFixture::HandOffTo(const std::string& target) {
    NavigateLogin(target);
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros only work in functions returning
    // void. On a timeout the result may be null, which callers assert on.
    EXPECT_TRUE(
        PumpUntil([&] { return theApp.m_pGameWindow != nullptr && Requests(target) >= 1; }));
    return theApp.m_pGameWindow;
}

bool LoginWindowFixture::FlushLoginRequests() {
    // A new name each call, for example "/flush-1.html" and then "/flush-2.html", so "== 1" counts
    // only this flush's own request.
    const std::string flush = "/flush-" + std::to_string(++m_nFlushes) + ".html";
    NavigateLogin(flush);
    return PumpUntil([&] { return Requests(flush) == 1; });
}

void LoginWindowFixture::ChooseServer(CGameDialog& game, int answer) {
    // Set up before the click, because SendMessageW returns only after the click has been handled.
    ConfirmationAnswer confirmation(answer);
    ::SendMessageW(Inside(game).m_btnServer.m_hWnd, BM_CLICK, 0, 0);
    ASSERT_TRUE(confirmation.Answered());
}

// The portal page has been asked for by now; with an engine its navigation completes soon
// after, and the panel shows its browser.
bool LoginWindowFixture::HasHtmlEngine() {
    // A function-local static is worked out on the first call only, so later fixtures get the same
    // answer without waiting up to 5000 ms again. The lambda's captured fixture is used only
    // during that first call.
    static const bool engine = PumpUntil(
        [&] { return Inside(m_login.m_pActiveDlg).m_browser.IsWindowVisible() != FALSE; }, 5000);
    return engine;
}
