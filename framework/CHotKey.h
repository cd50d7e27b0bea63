#pragma once
#include <windows.h>

// One system-wide hot key registered on a window; the registration ends with the object.
class CHotKey {
public:
    explicit CHotKey(int id) : m_nId(id) {}
    ~CHotKey() { Unregister(); }
    CHotKey(const CHotKey&) = delete;
    CHotKey& operator=(const CHotKey&) = delete;

    BOOL Register(HWND hwnd, UINT modifiers, UINT virtualKey);
    // Harmless when nothing is registered, so it may run any number of times.
    void Unregister();
    bool IsRegistered() const { return m_bRegistered; }
    int GetId() const { return m_nId; }

private:
    int m_nId;
    HWND m_hWnd = nullptr;
    bool m_bRegistered = false;
};
