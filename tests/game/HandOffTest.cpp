/*
 * Tests, on the login window fixture, that a login-browser navigation whose address carries the
 * exact query marker client=1 opens the game window in place of the login browser, and that every
 * other address loads in the login browser as usual. Each test drives the login browser or the
 * game window, then pumps messages until the local server has counted the expected requests or the
 * application's game window pointer changes. It then checks visibility, activation, ownership,
 * mode, hot keys and the notification icon. GameWindowCount checks that a hand-off reuses one game
 * window and does not add a second.
 */
#include "app/CLoginApp.h"
#include "browser/CImpIDispatch.h"
#include "framework/CVariant.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "res/resource.h"
#include "tests/game/BrowserEvents.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/LoginWindowFixture.h"
#include "tests/support/GameWindowTestAccess.h"
#include "tests/support/LoginPanelTestAccess.h"
#include <gtest/gtest.h>

namespace {

// FromHandlePermanent finds only windows with a permanent MFC object, so a window counts only when
// that object is a CGameDialog; returning TRUE keeps the enumeration going over every window.
BOOL CALLBACK CountGameWindows(HWND hwnd, LPARAM count) {
    if (dynamic_cast<CGameDialog*>(CWnd::FromHandlePermanent(hwnd)))
        ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumThreadWindows visits only this thread's top-level windows, so a game window created as a
// child or on another thread would not be counted.
int GameWindowCount() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountGameWindows,
                        reinterpret_cast<LPARAM>(&count));
    return count;
}

class HandOff : public LoginWindowFixture {};

TEST_F(HandOff, AMarkedAddressOpensInTheGameWindowInsteadOfTheLoginBrowser) {
    const std::string target = "/game.html?server=7&client=1";
    NavigateLogin(target);
    // If the pointer stays null, ASSERT ends the test, so game below is never dereferenced while
    // null.
    ASSERT_TRUE(PumpUntil([&] { return theApp.m_pGameWindow != nullptr; }));

    // All of it happened inside the login browser's navigation event.
    CGameDialog* game = theApp.m_pGameWindow;
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), game->m_hWnd);
    // The game window is owned by the login window, which must be hidden rather than destroyed.
    EXPECT_EQ(::GetWindow(game->m_hWnd, GW_OWNER), m_login.m_hWnd);
    EXPECT_FALSE(m_login.IsWindowVisible());
    EXPECT_FALSE(m_login.m_pActiveDlg->IsWindowVisible());
    EXPECT_EQ(Inside(game).m_nMode, CGameDialog::Mode::Maximized);
    EXPECT_FALSE(HasVisibleStyle(Inside(game).m_browser.m_hWnd));

    // The game browser asks for the address; the login browser never does.
    ASSERT_TRUE(PumpUntil([&] { return Requests(target) == 1; }));
    // Flushing the login browser's pending requests first makes the exact count meaningful: a late
    // request from the login browser would raise it to 2.
    ASSERT_TRUE(FlushLoginRequests());
    EXPECT_EQ(Requests(target), 1);
}

TEST_F(HandOff, AddressesWithoutTheExactMarkerLoadInTheLoginBrowser) {
    // Each address misses the marker in one way, by the case of the name, an encoded equals sign
    // or the value 2, and none may open the game window.
    for (const char* target : {"/plain.html?Client=1", "/plain.html?CLIENT=1",
                               "/plain.html?client%3D1", "/plain.html?client=2"}) {
        NavigateLogin(target);
        EXPECT_TRUE(PumpUntil([&] { return Requests(target) == 1; })) << target;
    }
    EXPECT_EQ(theApp.m_pGameWindow, nullptr);
    EXPECT_TRUE(m_login.IsWindowVisible());
}

// A frame's navigation comes with the frame's window object and name, which are not
// looked at. (The test browser has no HTML engine to load a real frame with.)
TEST_F(HandOff, AFrameAskingForTheGameHandsOffLikeTheTopPage) {
    CWebBrowser2& login = Inside(m_login.m_pActiveDlg).m_browser;
    CImpIDispatch frameWindow; // any window object other than the top page's
    const std::wstring inner = Url("/inner.html?client=1");
    bool cancel = false;
    // The event is raised directly with a window object other than the top page's and a frame
    // name; cancel must come back true because the game window took the navigation.
    ASSERT_EQ(RaiseBeforeNavigate2(login, &frameWindow, inner.c_str(), L"gameframe", &cancel),
              S_OK);
    EXPECT_TRUE(cancel);
    CGameDialog* game = theApp.m_pGameWindow;
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_FALSE(m_login.IsWindowVisible());
    EXPECT_TRUE(PumpUntil([&] { return Requests("/inner.html?client=1") == 1; }));
}

TEST_F(HandOff, AnUnmarkedFrameNavigationGoesAhead) {
    CWebBrowser2& login = Inside(m_login.m_pActiveDlg).m_browser;
    const std::wstring inner = Url("/inner.html?Client=1");
    // cancel starts true so that a false result shows the handler cleared it, not that it was left
    // alone.
    bool cancel = true;
    ASSERT_EQ(RaiseBeforeNavigate2(login, nullptr, inner.c_str(), L"gameframe", &cancel), S_OK);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(theApp.m_pGameWindow, nullptr);
    EXPECT_TRUE(m_login.IsWindowVisible());
}

TEST_F(HandOff, ASecondHandOffReusesTheGameWindow) {
    CGameDialog* game = HandOffTo("/game.html?client=1");
    ASSERT_NE(game, nullptr);
    HWND hwnd = game->m_hWnd;
    // Normal mode and a hidden window give the second hand-off something to undo: it must show and
    // activate this same window again.
    SendCommand(hwnd, IDC_GAME_NORMAL);
    game->ShowWindow(SW_HIDE);

    NavigateLogin("/other.html?client=1");
    ASSERT_TRUE(PumpUntil([&] { return game->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(theApp.m_pGameWindow, game);
    EXPECT_EQ(game->m_hWnd, hwnd);
    EXPECT_TRUE(game->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), hwnd);
    // Guards against a second CGameDialog created beside the reused one.
    EXPECT_EQ(GameWindowCount(), 1);
    EXPECT_TRUE(PumpUntil([&] { return Requests("/other.html?client=1") == 1; }));
}

TEST_F(HandOff, TheGameWindowsOwnNavigationsAreNotExamined) {
    CGameDialog* game = HandOffTo("/game.html?client=1");
    ASSERT_NE(game, nullptr);
    CVariant empty;
    // The game browser's own navigation carries the marker too, yet must not be handed off again
    // or bring back the login window.
    Inside(game).m_browser.Navigate(Url("/inside.html?client=1").c_str(), empty.Get(), empty.Get(),
                                    empty.Get(), empty.Get());
    EXPECT_TRUE(PumpUntil([&] { return Requests("/inside.html?client=1") == 1; }));
    EXPECT_EQ(theApp.m_pGameWindow, game);
    EXPECT_EQ(GameWindowCount(), 1);
    EXPECT_FALSE(m_login.IsWindowVisible());
}

TEST_F(HandOff, TheReloadButtonAsksForTheGamePageAgain) {
    if (!HasHtmlEngine())
        GTEST_SKIP() << "the browser has no HTML engine here, and so no page to reload";
    CGameDialog* game = HandOffTo("/game.html?client=1");
    ASSERT_NE(game, nullptr);
    // The hand-off made the first request, so a reload must bring the count for the same target to
    // 2.
    SendCommand(game->m_hWnd, IDC_GAME_REFRESH);
    EXPECT_TRUE(PumpUntil([&] { return Requests("/game.html?client=1") == 2; }));
}

// The server button's command frees the window it is handled by; the test heap scribbles
// over freed memory, so any later touch of the object would fail here.
TEST_F(HandOff, AConfirmedServerChoiceEndsTheGameAndBringsTheLoginPageBack) {
    CGameDialog* game = HandOffTo("/game.html?client=1");
    ASSERT_NE(game, nullptr);
    HWND old = game->m_hWnd;
    // After this command only the saved handle old is used, never game, since the object is freed.
    ChooseServer(*game, IDC_CONFIRM_OK);

    EXPECT_EQ(theApp.m_pGameWindow, nullptr);
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_EQ(GameWindowCount(), 0);
    EXPECT_TRUE(m_login.IsWindowVisible());
    EXPECT_TRUE(m_login.m_pActiveDlg->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), m_login.m_hWnd);
    // The F10 and F11 hot keys and the icon with id 128 on the old window must be released by the
    // teardown, and the fresh hand-off below must take them again.
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
    EXPECT_TRUE(IsHotKeyFree(VK_F11));
    EXPECT_FALSE(HasTrayIcon(old, 128));
    // The login browser still held the page the game was asked from.
    if (HasHtmlEngine()) {
        EXPECT_TRUE(PumpUntil([&] { return Requests("/portal.html") == 2; }));
    }

    CGameDialog* fresh = HandOffTo("/game.html?round=2&client=1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->m_hWnd, old);
    EXPECT_EQ(Inside(fresh).m_nMode, CGameDialog::Mode::Maximized);
    EXPECT_FALSE(IsHotKeyFree(VK_F10));
    EXPECT_FALSE(IsHotKeyFree(VK_F11));
    EXPECT_TRUE(HasTrayIcon(fresh->m_hWnd, 128));
    EXPECT_FALSE(m_login.IsWindowVisible());
}

TEST_F(HandOff, QuittingWhileTheGameRunsLeavesNoIconAndNoHotKey) {
    CGameDialog* game = HandOffTo("/game.html?client=1");
    ASSERT_NE(game, nullptr);
    HWND hwnd = game->m_hWnd;
    // Shutting down with the game open must destroy its window and release the icon and both hot
    // keys, checked through the saved handle.
    ShutDown();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(theApp.m_pGameWindow, nullptr);
    EXPECT_FALSE(HasTrayIcon(hwnd, 128));
    EXPECT_TRUE(IsHotKeyFree(VK_F10));
    EXPECT_TRUE(IsHotKeyFree(VK_F11));
}

} // namespace
