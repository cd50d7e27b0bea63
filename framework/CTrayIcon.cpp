#include "framework/CTrayIcon.h"

// Counted as shown even when the shell refuses it (no notification area yet): a shell
// that starts later announces itself, and Restore adds the icon then.
BOOL CTrayIcon::Add(HWND owner, UINT id, UINT callbackMessage, HICON icon, const wchar_t* tip) {
    m_record.cbSize = sizeof(NOTIFYICONDATAW);
    m_record.hWnd = owner;
    m_record.uID = id;
    m_record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_record.uCallbackMessage = callbackMessage;
    m_record.hIcon = icon;
    ::lstrcpynW(m_record.szTip, tip, ARRAYSIZE(m_record.szTip));
    m_bAdded = true;
    return ::Shell_NotifyIconW(NIM_ADD, &m_record);
}

BOOL CTrayIcon::Restore() {
    return m_bAdded ? ::Shell_NotifyIconW(NIM_ADD, &m_record) : FALSE;
}

// The record still names the window and icon id the icon was added with, so this works
// after the window is gone.
void CTrayIcon::Delete() {
    if (!m_bAdded)
        return;
    m_bAdded = false;
    ::Shell_NotifyIconW(NIM_DELETE, &m_record);
}
