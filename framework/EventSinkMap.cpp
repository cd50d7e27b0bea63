#include "framework/EventSinkMap.h"

namespace {

// Deepest chain of by-reference variants followed; a longer one (or a loop) is broken.
constexpr int kMaxVariantLinks = 8;

// The variant that actually holds an argument's value, following VT_BYREF|VT_VARIANT
// links; null for a null or too long chain.
VARIANT* Resolve(VARIANT* v) {
    for (int links = 0; v && V_VT(v) == (VT_BYREF | VT_VARIANT); ++links) {
        if (links == kMaxVariantLinks)
            return nullptr;
        v = V_VARIANTREF(v);
    }
    return v;
}

IDispatch* AsDispatch(VARIANT* arg) {
    VARIANT* v = Resolve(arg);
    if (v && V_VT(v) == VT_DISPATCH)
        return V_DISPATCH(v);
    if (v && V_VT(v) == (VT_DISPATCH | VT_BYREF) && V_DISPATCHREF(v))
        return *V_DISPATCHREF(v);
    return nullptr;
}

// A string argument: the caller's variant when it holds a BSTR, `local` borrowing the
// string when it comes by reference, and `local` left empty for anything else (no
// variant, a null string, another type).
VARIANT* AsString(VARIANT* arg, VARIANT* local) {
    VARIANT* v = Resolve(arg);
    if (v && V_VT(v) == VT_BSTR && V_BSTR(v))
        return v;
    if (v && V_VT(v) == (VT_BSTR | VT_BYREF) && V_BSTRREF(v) && *V_BSTRREF(v)) {
        V_VT(local) = VT_BSTR;
        V_BSTR(local) = *V_BSTRREF(v);
    }
    return local;
}

// Where a Cancel-style flag goes back to: a VARIANT_BOOL by reference or in a variant.
VARIANT_BOOL* AsBoolSlot(VARIANT* arg) {
    VARIANT* v = Resolve(arg);
    if (v && V_VT(v) == (VT_BOOL | VT_BYREF))
        return V_BOOLREF(v);
    if (v && V_VT(v) == VT_BOOL)
        return &V_BOOL(v);
    return nullptr;
}

} // namespace

EventArg<IDispatch*>::EventArg(VARIANT* arg) : m_value(AsDispatch(arg)) {}

EventArg<VARIANT*>::EventArg(VARIANT* arg) : m_value(AsString(arg, &m_local)) {}

EventArg<BOOL*>::EventArg(VARIANT* arg)
    : m_slot(AsBoolSlot(arg)), m_value(m_slot && *m_slot != VARIANT_FALSE) {}

void EventArg<BOOL*>::WriteBack() const {
    if (m_slot)
        *m_slot = m_value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Arguments come last to first in rgvarg; the handler takes them first to last.
HRESULT EventSinkEntry::Dispatch(CWnd& host, DISPPARAMS* params) const {
    if (!params || (params->cArgs && !params->rgvarg))
        return E_INVALIDARG;
    if (params->cArgs != argCount)
        return DISP_E_BADPARAMCOUNT;
    std::vector<VARIANT*> args(params->cArgs);
    for (UINT i = 0; i < params->cArgs; ++i)
        args[i] = &params->rgvarg[params->cArgs - 1 - i];
    handler(host, args.data());
    return S_OK;
}

const EventSinkEntry* EventSinkMap::Find(UINT ctrlId, DISPID dispid) const {
    for (const EventSinkMap* map = this; map; map = map->m_base) {
        for (const EventSinkEntry& e : map->m_entries) {
            if (e.ctrlId == ctrlId && e.dispid == dispid)
                return &e;
        }
    }
    return nullptr;
}
