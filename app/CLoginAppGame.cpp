#include "app/CLoginApp.h"
#include "game/CGameDialog.h"
#include "login/CLoginDlg.h"
#include "res/resource.h"

void CLoginApp::SetLoginWindow(CLoginDlg* login) {
    m_pLoginWindow = login;
    m_pMainWnd = login;
}

// The pointer is stored before the window exists. Without a parent the login window
// owns the game window: it stays above the login window and ends with it.
CGameDialog* CLoginApp::GetGameWindow() {
    if (m_gameWindow)
        return m_gameWindow.get();
    m_gameWindow = std::make_unique<CGameDialog>(*this);
    m_pGameWindow = m_gameWindow.get();
    m_gameWindow->Create(IDD_GAME_DIALOG);
    m_gameWindow->ShowWindow(SW_HIDE);
    return m_gameWindow.get();
}

// Also runs at shutdown, when the login window's end has already taken the game window's
// window with it: the icon then goes by its record and only the object is left to free.
void CLoginApp::DestroyGameWindow() {
    m_pGameWindow = nullptr;
    m_gameWindow.reset();
}

// The login window hides only once the game window is up, so the player never looks at
// an empty screen.
void CLoginApp::OpenGameWindow(const wchar_t* url) {
    CGameDialog* game = GetGameWindow();
    game->Navigate(url);
    game->ShowWindow(SW_SHOWNORMAL);
    game->SetActiveWindow();
    if (m_pLoginWindow)
        m_pLoginWindow->ShowWindow(SW_HIDE);
}

bool CLoginApp::IsGameShown() const {
    return m_gameWindow && m_gameWindow->IsWindowVisible();
}

// The login window comes back and reloads the page the game was asked for from.
void CLoginApp::ReturnToServerChoice() {
    DestroyGameWindow();
    if (m_pLoginWindow)
        m_pLoginWindow->ComeBack();
}
