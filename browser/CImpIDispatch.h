#pragma once
#include <oaidl.h>

// The object page scripts reach as window.external: one read-only property, "xxyyzz"
// (dispatch id 12345), whose value is "Tezqgu". Owned by the application, which deletes
// it directly; the reference count only counts.
class CImpIDispatch final : public IDispatch {
public:
    static constexpr DISPID kDispidXxyyzz = 12345;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

    LONG m_cRef = 0;
};
