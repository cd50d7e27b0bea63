#include "framework/CHotKey.h"
#include <vector>

namespace {

// How often a held key is looked at, until it is let go: far quicker than a second press.
constexpr UINT kReleasePollMs = 30;

// The system's own way of keeping auto-repeat out, where it has one: Windows 7 on. Earlier
// systems, and Wine, which accepts the flag but repeats anyway, are covered by TakePress.
bool RegisterKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey) {
    if (::RegisterHotKey(hwnd, id, modifiers | MOD_NOREPEAT, virtualKey))
        return true;
    return ::GetLastError() != ERROR_HOTKEY_ALREADY_REGISTERED &&
           ::RegisterHotKey(hwnd, id, modifiers, virtualKey);
}

} // namespace

BOOL CHotKey::Register(HWND hwnd, UINT modifiers, UINT virtualKey) {
    Unregister();
    m_hWnd = hwnd;
    m_nModifiers = modifiers;
    m_nKey = virtualKey;
    m_bWanted = true;
    m_bRegistered = RegisterKey(hwnd, m_nId, modifiers, virtualKey);
    return m_bRegistered;
}

void CHotKey::RegisterIfRefused() {
    if (m_bWanted && !m_bRegistered && ::IsWindow(m_hWnd) && !IsDown())
        m_bRegistered = RegisterKey(m_hWnd, m_nId, m_nModifiers, m_nKey);
}

// A window that is gone took its registrations with it; the call then names no window,
// which matches no registration of ours.
void CHotKey::Unregister() {
    m_bWanted = false;
    StopWatching();
    if (!m_bRegistered)
        return;
    m_bRegistered = false;
    ::UnregisterHotKey(::IsWindow(m_hWnd) ? m_hWnd : nullptr, m_nId);
}

// A press that comes while the key is still down since the last one acted on is that
// key's auto-repeat. The release is watched for by a timer of the window's, named by the
// key's id.
bool CHotKey::TakePress() {
    if (m_bHeld && IsDown())
        return false;
    m_bHeld = ::SetTimer(m_hWnd, static_cast<UINT_PTR>(m_nId), kReleasePollMs, nullptr) != 0;
    return true;
}

// Presses of the window's other keys are put back, in their order.
void CHotKey::DropQueuedPresses() {
    if (!::IsWindow(m_hWnd))
        return;
    std::vector<MSG> others;
    MSG msg;
    while (::PeekMessageW(&msg, m_hWnd, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) {
        if (msg.wParam != static_cast<WPARAM>(m_nId))
            others.push_back(msg);
    }
    for (const MSG& other : others)
        ::PostMessageW(m_hWnd, other.message, other.wParam, other.lParam);
}

bool CHotKey::OnTimer(UINT_PTR timerId) {
    if (timerId != static_cast<UINT_PTR>(m_nId))
        return false;
    if (!IsDown())
        StopWatching();
    return true;
}

void CHotKey::StopWatching() {
    if (m_bHeld && ::IsWindow(m_hWnd))
        ::KillTimer(m_hWnd, static_cast<UINT_PTR>(m_nId));
    m_bHeld = false;
}
