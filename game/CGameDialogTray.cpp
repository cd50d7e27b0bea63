#include "game/CGameDialog.h"
#include "cache/CCleanCacheDlg.h"
#include "framework/Handles.h"
#include "res/resource.h"

// One press, one toggle: a held key's auto-repeat does not act again.
void CGameDialog::OnHotKey(int id) {
    for (HotKeyBinding& hotKey : m_hotKeys) {
        if (hotKey.key.GetId() == id)
            hotKey.key.OnPress([this, &hotKey] { (this->*hotKey.action)(); });
    }
}

void CGameDialog::OnTimer(UINT_PTR id) {
    for (HotKeyBinding& hotKey : m_hotKeys) {
        if (hotKey.key.OnTimer(id))
            return;
    }
}

// Keys another launcher held when this window asked for them may be free by now.
void CGameDialog::OnActivate(UINT state) {
    if (state != WA_INACTIVE)
        RegisterRefusedHotKeys();
}

void CGameDialog::OnShowWindow(bool shown) {
    if (shown)
        RegisterRefusedHotKeys();
}

void CGameDialog::RegisterRefusedHotKeys() {
    for (HotKeyBinding& hotKey : m_hotKeys)
        hotKey.key.RegisterIfRefused();
}

// The boss key: the mode, the place and the page stay as they are; the icon remains. The
// game falls silent before anything hides, as hiding can take a moment, and sounds again
// only once it is back. The veil goes first and comes back last, so it is never left alone
// on the screen and stays above the window it belongs to.
void CGameDialog::ToggleVisible() {
    if (IsWindowVisible()) {
        m_audioMute.Mute();
        if (m_pCleanDlg)
            m_pCleanDlg->ShowWindow(SW_HIDE);
        GetWindowRect(&m_rcHidden);
        ShowWindow(SW_HIDE);
        return;
    }
    m_shownAt = ::GetTickCount64();
    ShowWindow(SW_SHOW);
    if (m_pCleanDlg)
        m_pCleanDlg->ShowWindow(SW_SHOW);
    m_audioMute.Restore();
}

void CGameDialog::AddTrayIcon() {
    m_trayIcon.Add(m_hWnd, TrayIconId, WM_TRAY_NOTIFY, m_hIcon, L"Quillmoor");
}

LRESULT CGameDialog::OnTrayNotify(const Message& m) {
    if (m.wParam != TrayIconId)
        return 1;
    // A window the player minimised comes back at once; only a shown one is hidden.
    if (m.lParam == WM_LBUTTONDBLCLK && IsIconic())
        ShowWindow(SW_RESTORE);
    else if (m.lParam == WM_LBUTTONDBLCLK)
        ToggleVisible();
    else if (m.lParam == WM_RBUTTONUP)
        ShowTrayMenu();
    return 0;
}

// The chosen item comes back as WM_COMMAND ID_TRAY_EXIT, the close-game command.
void CGameDialog::ShowTrayMenu() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    UniqueMenu menu(::CreatePopupMenu());
    ::AppendMenuW(menu.Get(), MF_STRING, ID_TRAY_EXIT, L"退出");
    // A menu whose owner is not in the foreground stays open when the player clicks
    // elsewhere, a window hidden by the boss key included; the empty message after it lets
    // the menu's loop end cleanly before the next one.
    // The news that the keyboard focus left a window just hidden can still be on its way
    // (Wine on a display without a window manager takes seconds to hide one). Taken in
    // while the window is the foreground again, it would cancel the menu as it opens, so
    // whatever input news is there is taken in first: a wait that returns at once.
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
    ::SetForegroundWindow(m_hWnd);
    ::TrackPopupMenu(menu.Get(), 0, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

// The icon was lost with the old notification area; one deleted on purpose stays away.
LRESULT CGameDialog::OnTaskbarCreated(const Message&) {
    m_trayIcon.Restore();
    return 0;
}
