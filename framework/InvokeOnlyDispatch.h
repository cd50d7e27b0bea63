#pragma once
#include <oaidl.h>

// A dispatch interface called only by dispatch id, as a control calls its event sink and
// its site's ambient properties: it has no type information to give and knows no names.
// What is left to write is Invoke, and IUnknown.
class InvokeOnlyDispatch : public IDispatch {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }

protected:
    ~InvokeOnlyDispatch() = default;
};
