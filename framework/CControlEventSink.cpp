#include "framework/CControlEventSink.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/CWnd.h"
#include "framework/ComPtr.h"
#include "framework/EventSinkMap.h"

CControlEventSink::CControlEventSink(COleControlSite* site, REFIID eventIid)
    : m_pSite(site), m_iid(eventIid) {}

STDMETHODIMP CControlEventSink::QueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!::IsEqualIID(iid, IID_IUnknown) && !::IsEqualIID(iid, IID_IDispatch) &&
        !::IsEqualIID(iid, m_iid))
        return E_NOINTERFACE;
    *out = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CControlEventSink::AddRef() {
    return ++m_cRef;
}

STDMETHODIMP_(ULONG) CControlEventSink::Release() {
    const ULONG count = --m_cRef;
    if (count == 0)
        delete this;
    return count;
}

// Events nobody handles succeed quietly; malformed ones are dropped with an error code.
// The handler may end the host window, the site and this sink's connection: the sink
// keeps itself alive until it has returned.
STDMETHODIMP CControlEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params,
                                       VARIANT*, EXCEPINFO*, UINT*) {
    if (!m_pSite || !m_pSite->m_pCtrlCont || !m_pSite->m_pCtrlCont->m_pWnd)
        return S_OK;
    CWnd* host = m_pSite->m_pCtrlCont->m_pWnd;
    const EventSinkMap* map = host->GetEventSinkMap();
    const EventSinkEntry* entry = map ? map->Find(m_pSite->m_nID, dispid) : nullptr;
    if (!entry)
        return S_OK;
    ComPtr<CControlEventSink> keepAlive = ComPtr<CControlEventSink>::Copy(this);
    return entry->Dispatch(*host, params);
}
