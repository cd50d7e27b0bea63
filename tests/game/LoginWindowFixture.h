#pragma once
#include "app/CLoginApp.h"
#include "login/CLoginDlg.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

class CGameDialog;
class LoopbackHttpServer;

// The login window as the application runs it, its page on a local portal: the panel's
// real browser raises the real navigation events.
class LoginWindowFixture : public testing::Test {
protected:
    LoginWindowFixture();
    ~LoginWindowFixture() override;
    void SetUp() override;
    void TearDown() override { ShutDown(); }

    // The application's clean-up order: the login window (and the game window it owns)
    // goes, then the panel object, then the game window object. Harmless when repeated.
    void ShutDown();

    // The login browser navigates to the portal's `target`; a marked address hands off
    // before this returns.
    void NavigateLogin(const std::string& target);
    // The local portal's address for `target` (path and query), and how often it was asked.
    std::wstring Url(const std::string& target) const;
    int Requests(const std::string& target) const;
    // Hands `target` off and waits until the game browser has asked for it.
    CGameDialog* HandOffTo(const std::string& target);
    // Makes the login browser ask for a page of its own and waits for that request: the
    // requests it made before have all arrived by then.
    bool FlushLoginRequests();
    // Clicks the game window's server button and answers the question with `answer`.
    void ChooseServer(CGameDialog& game, int answer);
    // Whether the browser control renders pages and so reports finished navigations and
    // reloads: Wine without its HTML engine (Gecko) does neither. Looked at once.
    bool HasHtmlEngine();

    std::unique_ptr<LoopbackHttpServer> m_server;
    CLoginDlg m_login{theApp};
    int m_nFlushes = 0;
};
