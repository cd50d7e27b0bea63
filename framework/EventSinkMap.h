#pragma once
#include <oaidl.h>
#include <functional>
#include <initializer_list>
#include <vector>

class CWnd;

// The arguments of one control event as its handler receives them: by-reference and
// nested variants already followed, so `url` holds a BSTR (or is VT_EMPTY) and `cancel`
// is written back to the caller when the handler returns.
struct EventArgs {
    IDispatch* disp;
    VARIANT* url;
    VARIANT* flags;
    VARIANT* targetFrameName;
    VARIANT* postData;
    VARIANT* headers;
    BOOL* cancel;
};

struct EventSinkEntry {
    UINT ctrlId;
    DISPID dispid;
    UINT argCount; // the event's arguments; a call with any other count is dropped
    std::function<void(CWnd&, const EventArgs&)> handler;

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

// Entry makers; each keeps the handler's class so the call is type-checked.
template <class T>
EventSinkEntry OnEvent(UINT ctrlId, DISPID dispid,
                       void (T::*handler)(IDispatch* disp, VARIANT* url)) {
    return {ctrlId, dispid, 2, [handler](CWnd& w, const EventArgs& a) {
                (static_cast<T&>(w).*handler)(a.disp, a.url);
            }};
}
template <class T>
EventSinkEntry OnEvent(UINT ctrlId, DISPID dispid,
                       void (T::*handler)(IDispatch* disp, VARIANT* url, VARIANT* flags,
                                          VARIANT* targetFrameName, VARIANT* postData,
                                          VARIANT* headers, BOOL* cancel)) {
    return {ctrlId, dispid, 7, [handler](CWnd& w, const EventArgs& a) {
                (static_cast<T&>(w).*handler)(a.disp, a.url, a.flags, a.targetFrameName, a.postData,
                                              a.headers, a.cancel);
            }};
}
