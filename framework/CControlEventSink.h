#pragma once
#include "framework/InvokeOnlyDispatch.h"

class COleControlSite;

// The dispatch object a control raises its events on: one per control, connected to the
// control's outgoing interface. Each event goes to the host window's event-sink map
// entry for the site's control id and the event's dispatch id.
class CControlEventSink final : public InvokeOnlyDispatch {
public:
    CControlEventSink(COleControlSite* site, REFIID eventIid);
    CControlEventSink(const CControlEventSink&) = delete;
    CControlEventSink& operator=(const CControlEventSink&) = delete;

    // The site is going: later events are dropped.
    void Disconnect() { m_pSite = nullptr; }
    const IID& EventIid() const { return m_iid; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;

private:
    ~CControlEventSink() = default;

    ULONG m_cRef = 1;
    COleControlSite* m_pSite;
    IID m_iid;
};
