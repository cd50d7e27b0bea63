#include "browser/CImpIDispatch.h"
#include <cwchar>

STDMETHODIMP CImpIDispatch::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!::IsEqualIID(iid, IID_IUnknown) && !::IsEqualIID(iid, IID_IDispatch))
        return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CImpIDispatch::AddRef() {
    return static_cast<ULONG>(++m_cRef);
}

// The application deletes the object; dropping to zero (or below) frees nothing.
STDMETHODIMP_(ULONG) CImpIDispatch::Release() {
    return static_cast<ULONG>(--m_cRef);
}

STDMETHODIMP CImpIDispatch::GetTypeInfoCount(UINT*) {
    return E_NOTIMPL;
}

STDMETHODIMP CImpIDispatch::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

// Only the first three characters of a name count, compared in the caller's locale with
// width ignored: "xxy", "xxyyzz" and "xxyAnything" all name the property, and so does
// the full-width "ｘｘｙ"; case still counts. Every name gets an id, and one miss fails
// the whole call.
STDMETHODIMP CImpIDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) {
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        const wchar_t* name = names[i];
        const bool match =
            name && ::wcsnlen(name, 3) == 3 &&
            ::CompareStringW(lcid, NORM_IGNOREWIDTH, name, 3, L"xxyyzz", 3) == CSTR_EQUAL;
        ids[i] = match ? kDispidXxyyzz : DISPID_UNKNOWN;
        if (!match)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

STDMETHODIMP CImpIDispatch::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS*,
                                   VARIANT* result, EXCEPINFO*, UINT*) {
    if (dispid == kDispidXxyyzz && (flags & DISPATCH_PROPERTYGET) && result) {
        ::VariantInit(result);
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = ::SysAllocString(L"Tezqgu");
    }
    return S_OK;
}
