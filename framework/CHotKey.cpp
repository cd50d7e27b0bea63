#include "framework/CHotKey.h"

BOOL CHotKey::Register(HWND hwnd, UINT modifiers, UINT virtualKey) {
    Unregister();
    m_hWnd = hwnd;
    m_bRegistered = ::RegisterHotKey(hwnd, m_nId, modifiers, virtualKey) != FALSE;
    return m_bRegistered;
}

// A window that is gone took its registrations with it; the call then names no window,
// which matches no registration of ours.
void CHotKey::Unregister() {
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    ::UnregisterHotKey(::IsWindow(m_hWnd) ? m_hWnd : nullptr, m_nId);
}
