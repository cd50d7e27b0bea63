#pragma once
#include <unknwn.h>

// A nested interface object of a control site (or any object with External* counting):
// its IUnknown is the outer object's, so it lives exactly as long as the outer object.
template <class Interface, class Outer> class CInterfacePart : public Interface {
public:
    explicit CInterfacePart(Outer* outer) : m_pThis(outer) {}
    CInterfacePart(const CInterfacePart&) = delete;
    CInterfacePart& operator=(const CInterfacePart&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return m_pThis->ExternalQueryInterface(iid, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return m_pThis->ExternalAddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_pThis->ExternalRelease(); }

protected:
    Outer* m_pThis;
};
