#pragma once
#include <oaidl.h>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

class CWnd;

// How one argument of a control event reaches a handler, chosen by the type of the
// handler's parameter. A handler with a parameter of any other type does not compile.
// By-reference variants are followed (a chain too long, or a loop, counts as nothing).
template <class Param> class EventArg;

// The dispatch pointer, given directly or by reference; null for anything else.
template <> class EventArg<IDispatch*> {
public:
    explicit EventArg(VARIANT* arg);
    IDispatch* Get() const { return m_value; }
    void WriteBack() const {}

private:
    IDispatch* m_value;
};

// A text (an address, a frame name, headers): a variant holding the string, given directly
// or by reference; an empty variant for anything else (no variant, a null string, another
// type). A string by reference is borrowed, not copied.
template <> class EventArg<VARIANT*> {
public:
    explicit EventArg(VARIANT* arg);
    EventArg(const EventArg&) = delete;
    EventArg& operator=(const EventArg&) = delete;
    VARIANT* Get() const { return m_value; }
    void WriteBack() const {}

private:
    VARIANT m_local{};
    VARIANT* m_value;
};

// A Cancel-style flag: the handler reads and sets a BOOL, which goes back to the caller's
// VARIANT_BOOL (by reference, or in a variant) when the handler returns.
template <> class EventArg<BOOL*> {
public:
    explicit EventArg(VARIANT* arg);
    BOOL* Get() { return &m_value; }
    void WriteBack() const;

private:
    VARIANT_BOOL* m_slot;
    BOOL m_value;
};

struct EventSinkEntry {
    UINT ctrlId;
    DISPID dispid;
    UINT argCount; // the handler's parameters; a call with any other count is dropped
    // Calls the handler on `host` with the event's arguments, first to last.
    std::function<void(CWnd& host, VARIANT* const* args)> handler;

    // Unpacks an event's dispatch arguments and calls the handler on `host`.
    HRESULT Dispatch(CWnd& host, DISPPARAMS* params) const;
};

// A window's control events: its own entries, then its base class's map.
class EventSinkMap {
public:
    EventSinkMap(const EventSinkMap* base, std::initializer_list<EventSinkEntry> entries)
        : m_base(base), m_entries(entries) {}
    const EventSinkEntry* Find(UINT ctrlId, DISPID dispid) const;

private:
    const EventSinkMap* m_base;
    std::vector<EventSinkEntry> m_entries;
};

template <class T, class... Params, std::size_t... I>
void CallEventHandler(T& host, void (T::*handler)(Params...), VARIANT* const* args,
                      std::index_sequence<I...>) {
    std::tuple<EventArg<Params>...> converted{args[I]...};
    (host.*handler)(std::get<I>(converted).Get()...);
    (std::get<I>(converted).WriteBack(), ...);
}

// The entry for `handler`, a member of the window class T: the event's argument count and
// each argument's conversion come from the handler's own parameters.
template <class T, class... Params>
EventSinkEntry OnEvent(UINT ctrlId, DISPID dispid, void (T::*handler)(Params...)) {
    return {ctrlId, dispid, static_cast<UINT>(sizeof...(Params)),
            [handler](CWnd& host, VARIANT* const* args) {
                CallEventHandler(static_cast<T&>(host), handler, args,
                                 std::index_sequence_for<Params...>{});
            }};
}
