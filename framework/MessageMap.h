#pragma once
#include <windows.h>
#include <windowsx.h>
// windowsx.h's message-cracker helpers collide with CWnd's members of the same name.
#undef SubclassWindow
#include <functional>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <vector>

class CWnd;

// One window message as it arrived.
struct Message {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    int CommandId() const { return LOWORD(wParam); }
    int NotifyCode() const { return HIWORD(wParam); }
    HWND CommandControl() const { return reinterpret_cast<HWND>(lParam); }
};

// When the window's own default processing runs for a handler of cracked arguments:
// before it (the handler sees its outcome, a window already sized or shown), after it, or
// not at all. The default's result is the message's result.
enum class DefaultProcessing { BeforeHandler, AfterHandler, Never };

// The arguments of each message a handler may take cracked, taken apart here and nowhere
// else. A message without an entry here has no cracked handler: the entry does not compile.
template <UINT Msg> struct MessageArgs;

struct NoArgs {
    static std::tuple<> Of(const Message&) { return {}; }
};
// A point in the window's client coordinates; negative beyond its left or top edge.
struct PointArgs {
    static std::tuple<POINT> Of(const Message& m) {
        return {POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}};
    }
};
template <> struct MessageArgs<WM_SIZE> {
    // The kind of change (SIZE_MINIMIZED and the rest) and the new client size.
    static std::tuple<UINT, SIZE> Of(const Message& m) {
        return {static_cast<UINT>(m.wParam), SIZE{LOWORD(m.lParam), HIWORD(m.lParam)}};
    }
};
template <> struct MessageArgs<WM_MOVE> : PointArgs {};
template <> struct MessageArgs<WM_SHOWWINDOW> {
    static std::tuple<bool> Of(const Message& m) { return {m.wParam != 0}; }
};
template <> struct MessageArgs<WM_WINDOWPOSCHANGED> {
    static std::tuple<const WINDOWPOS&> Of(const Message& m) {
        return {*reinterpret_cast<const WINDOWPOS*>(m.lParam)};
    }
};
template <> struct MessageArgs<WM_ACTIVATE> {
    // WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE.
    static std::tuple<UINT> Of(const Message& m) { return {LOWORD(m.wParam)}; }
};
template <> struct MessageArgs<WM_TIMER> {
    static std::tuple<UINT_PTR> Of(const Message& m) { return {m.wParam}; }
};
template <> struct MessageArgs<WM_HOTKEY> {
    static std::tuple<int> Of(const Message& m) { return {static_cast<int>(m.wParam)}; }
};
template <> struct MessageArgs<WM_CAPTURECHANGED> {
    // The window that takes the mouse, if any.
    static std::tuple<HWND> Of(const Message& m) { return {reinterpret_cast<HWND>(m.lParam)}; }
};
template <> struct MessageArgs<WM_MOUSEMOVE> : PointArgs {};
template <> struct MessageArgs<WM_LBUTTONDOWN> : PointArgs {};
template <> struct MessageArgs<WM_LBUTTONUP> : PointArgs {};
template <> struct MessageArgs<WM_LBUTTONDBLCLK> : PointArgs {};
template <> struct MessageArgs<WM_MOUSEHOVER> : PointArgs {};
template <> struct MessageArgs<WM_MOUSELEAVE> : NoArgs {};
template <> struct MessageArgs<WM_ENTERSIZEMOVE> : NoArgs {};
template <> struct MessageArgs<WM_CLOSE> : NoArgs {};
template <> struct MessageArgs<WM_DESTROY> : NoArgs {};

// A class's message map: its own entries, then its base class's map.
struct MessageMapEntry {
    UINT message;
    UINT id; // command id for WM_COMMAND entries, otherwise 0
    DefaultProcessing defaultProcessing;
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

// A handler that takes its message's cracked arguments, exactly as MessageArgs gives them,
// and says when the default processing runs:
//   AfterDefault<WM_SIZE>(&CMyDlg::OnSize)  with  void OnSize(UINT type, SIZE client)
template <UINT Msg, class T, class... A>
MessageMapEntry Cracked(void (T::*fn)(A...), DefaultProcessing defaultProcessing) {
    using Args = decltype(MessageArgs<Msg>::Of(std::declval<const Message&>()));
    static_assert(std::is_same_v<Args, std::tuple<A...>>,
                  "the handler's parameters are not the message's cracked arguments");
    return {Msg, 0, defaultProcessing, [fn](CWnd& w, const Message& m) {
                std::apply([&w, fn](A... a) { (static_cast<T&>(w).*fn)(a...); },
                           MessageArgs<Msg>::Of(m));
                return LRESULT(0);
            }};
}
template <UINT Msg, class T, class... A> MessageMapEntry AfterDefault(void (T::*fn)(A...)) {
    return Cracked<Msg>(fn, DefaultProcessing::BeforeHandler);
}
template <UINT Msg, class T, class... A> MessageMapEntry BeforeDefault(void (T::*fn)(A...)) {
    return Cracked<Msg>(fn, DefaultProcessing::AfterHandler);
}
template <UINT Msg, class T, class... A> MessageMapEntry InsteadOfDefault(void (T::*fn)(A...)) {
    return Cracked<Msg>(fn, DefaultProcessing::Never);
}
// A handler that decides its message's result itself, calling Default() where it wants
// the default processing.
template <class T> MessageMapEntry OnMessage(UINT message, LRESULT (T::*fn)(const Message&)) {
    return {message, 0, DefaultProcessing::Never,
            [fn](CWnd& w, const Message& m) { return (static_cast<T&>(w).*fn)(m); }};
}
template <class T> MessageMapEntry OnCommand(UINT id, void (T::*fn)()) {
    return {WM_COMMAND, id, DefaultProcessing::Never, [fn](CWnd& w, const Message&) {
                (static_cast<T&>(w).*fn)();
                return LRESULT(0);
            }};
}
