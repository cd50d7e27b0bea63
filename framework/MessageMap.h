#pragma once
#include <windows.h>
#include <windowsx.h>
// windowsx.h's message-cracker helpers collide with CWnd's members of the same name.
#undef SubclassWindow
#include <functional>
#include <initializer_list>
#include <vector>

class CWnd;

// One window message, with its arguments cracked in one place.
struct Message {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    POINT Point() const { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }
    int CommandId() const { return LOWORD(wParam); }
    int NotifyCode() const { return HIWORD(wParam); }
    HWND CommandControl() const { return reinterpret_cast<HWND>(lParam); }
    int Width() const { return LOWORD(lParam); }
    int Height() const { return HIWORD(lParam); }
};

// A class's message map: its own entries, then its base class's map.
struct MessageMapEntry {
    UINT message;
    UINT id; // command id for WM_COMMAND entries, otherwise 0
    std::function<LRESULT(CWnd&, const Message&)> handler;
};

class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
        : m_base(base), m_entries(entries) {}
    const MessageMapEntry* Find(UINT message, UINT id) const;

private:
    const MessageMap* m_base;
    std::vector<MessageMapEntry> m_entries;
};

// Entry makers; each keeps the handler's class so the call is type-checked.
template <class T> MessageMapEntry OnMessage(UINT message, LRESULT (T::*fn)(const Message&)) {
    return {message, 0, [fn](CWnd& w, const Message& m) { return (static_cast<T&>(w).*fn)(m); }};
}
template <class T> MessageMapEntry OnCommand(UINT id, void (T::*fn)()) {
    return {WM_COMMAND, id, [fn](CWnd& w, const Message&) {
                (static_cast<T&>(w).*fn)();
                return LRESULT(0);
            }};
}
