// The launcher itself, with the one step that Wine on the test machine cannot take: its
// browser control has no HTML engine, so no login page can ever ask for the game. Once
// the login window is up, this program raises that request, the login browser's
// BeforeNavigate2 for the address given on the command line, through the browser's event
// sink; from there on everything is the launcher's own code.
#include "app/CLoginApp.h"
#include "login/CLoginActiveDlg.h"
#include "login/CLoginDlg.h"
#include "tests/game/BrowserEvents.h"
#include <string>

namespace {

std::wstring g_gameAddress;

void CALLBACK AskForTheGame(HWND, UINT, UINT_PTR timer, DWORD) {
    auto* login = static_cast<CLoginDlg*>(AfxGetMainWnd());
    if (!login || !login->m_pActiveDlg || !login->m_pActiveDlg->IsWindowVisible())
        return;
    ::KillTimer(nullptr, timer);
    bool cancel = false;
    RaiseBeforeNavigate2(login->m_pActiveDlg->m_browser, nullptr, g_gameAddress.c_str(), L"",
                         &cancel);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    g_gameAddress = commandLine;
    theApp.m_hInstance = instance;
    ::SetTimer(nullptr, 0, 100, &AskForTheGame);
    return AfxWinMain(instance);
}
