#pragma once
#include <windows.h>

// One system-wide hot key registered on a window; the registration ends with the object.
// One press acts once: a key held down does not act again until it has been let go, and a
// key that another program held when it was asked for can be asked for again later.
class CHotKey {
public:
    explicit CHotKey(int id) : m_nId(id) {}
    ~CHotKey() { Unregister(); }
    CHotKey(const CHotKey&) = delete;
    CHotKey& operator=(const CHotKey&) = delete;

    BOOL Register(HWND hwnd, UINT modifiers, UINT virtualKey);
    // Asks again for a key that was refused, unless it is down right now (its press then
    // belongs to whoever holds it).
    void RegisterIfRefused();
    // Harmless when nothing is registered, so it may run any number of times. The key is
    // not asked for again after this.
    void Unregister();
    int GetId() const { return m_nId; }

    // For the window's WM_HOTKEY of this key: runs `act` unless the press is the
    // auto-repeat of the key still held since the last press that acted. Presses that
    // queued up while `act` ran are that same press repeating and are dropped: Wine, for
    // one, hides a window slowly and repeats the held key meanwhile. A press whose action
    // brought another window to the front is not watched further: the key's release, like
    // its repeats, goes where the keyboard went, and Wine, which hears keys only through
    // its own windows, would take the key for held until its next press, and lose that.
    template <class Action> void OnPress(Action act) {
        if (!TakePress())
            return;
        const HWND front = ::GetForegroundWindow();
        act();
        if (::GetForegroundWindow() != front)
            StopWatching();
        DropQueuedPresses();
    }
    // For the window's WM_TIMER: true when the timer was this key's own.
    bool OnTimer(UINT_PTR timerId);

private:
    bool TakePress();
    void DropQueuedPresses();
    bool IsDown() const { return (::GetAsyncKeyState(static_cast<int>(m_nKey)) & 0x8000) != 0; }
    void StopWatching();

    int m_nId;
    HWND m_hWnd = nullptr;
    UINT m_nModifiers = 0;
    UINT m_nKey = 0;
    bool m_bWanted = false;
    bool m_bRegistered = false;
    bool m_bHeld = false; // a press acted on and not yet seen let go
};
