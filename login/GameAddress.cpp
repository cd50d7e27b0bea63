#include "login/GameHandOff.h"
#include "app/CLoginApp.h"
#include "framework/CVariant.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "login/CLoginDlg.h"
#include "res/resource.h"
#include <cwchar>

bool IsGameAddress(const VARIANT* url) {
    if (!url || V_VT(url) != VT_BSTR)
        return false;
    const wchar_t* text = V_BSTR(url) ? V_BSTR(url) : L"";
    return std::wcsstr(text, L"client=1") != nullptr;
}

// The pointer is stored before the window exists. Without a parent the login window
// owns the game window: it stays above the login window and ends with it.
CGameDialog* GetGameWindow() {
    if (theApp.m_pGameWindow)
        return theApp.m_pGameWindow;
    theApp.m_pGameWindow = new CGameDialog();
    theApp.m_pGameWindow->Create(IDD_GAME_DIALOG);
    theApp.m_pGameWindow->ShowWindow(SW_HIDE);
    return theApp.m_pGameWindow;
}

// The login window hides only once the game window is up, so the player never looks at
// an empty screen.
void OpenGameWindow(const wchar_t* url) {
    CGameDialog* game = GetGameWindow();
    CVariant empty;
    game->m_browser.Navigate(url, empty.Get(), empty.Get(), empty.Get(), empty.Get());
    game->ShowWindow(SW_SHOWNORMAL);
    game->SetActiveWindow();
    if (CWnd* login = AfxGetMainWnd())
        login->ShowWindow(SW_HIDE);
}

// Also runs at shutdown, when the login window's end has already taken the game window's
// window with it: the icon then goes by its record and only the object is left to free.
void CLoginApp::DestroyGameWindow() {
    CGameDialog* game = m_pGameWindow;
    if (!game)
        return;
    game->m_bmpTitle.DeleteObject();
    game->m_hotKeyBoss.Unregister();
    game->m_hotKeyFullScreen.Unregister();
    game->m_trayIcon.Delete();
    delete game;
    m_pGameWindow = nullptr;
}

void ReturnToServerChoice() {
    theApp.DestroyGameWindow();
    auto* login = static_cast<CLoginDlg*>(AfxGetMainWnd());
    if (!login)
        return;
    login->ShowWindow(SW_SHOWNORMAL);
    login->SetActiveWindow();
    if (login->m_pActiveDlg)
        login->m_pActiveDlg->m_browser.Refresh();
}
