#pragma once
#include "framework/COleControlSite.h"
#include <mshtmhst.h>

// The framework's control site plus the HTML engine's document host handler: no context
// menu, no 3-D border, no scroll bars, no keys taken, and the application's external
// object for page scripts.
class CCustomControlSite : public COleControlSite {
public:
    explicit CCustomControlSite(COleControlContainer* container);
    ~CCustomControlSite() override;

    // The object every site hands to pages as window.external; the application sets it
    // at start-up, before any control exists, and clears it after the last one is gone.
    // Not owned here.
    static void SetExternal(IDispatch* external);

protected:
    const InterfaceMap* GetInterfaceMap() const override;

    class XDocHostUIHandler : public CInterfacePart<IDocHostUIHandler, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP ShowContextMenu(DWORD id, POINT* pt, IUnknown* cmdTarget,
                                     IDispatch* object) override;
        STDMETHODIMP GetHostInfo(DOCHOSTUIINFO* info) override;
        STDMETHODIMP ShowUI(DWORD id, IOleInPlaceActiveObject* activeObject,
                            IOleCommandTarget* cmdTarget, IOleInPlaceFrame* frame,
                            IOleInPlaceUIWindow* doc) override;
        STDMETHODIMP HideUI() override;
        STDMETHODIMP UpdateUI() override;
        STDMETHODIMP EnableModeless(BOOL enable) override;
        STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
        STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
        STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* uiWindow,
                                  BOOL frameWindow) override;
        STDMETHODIMP TranslateAccelerator(LPMSG msg, const GUID* cmdGroup, DWORD cmdId) override;
        STDMETHODIMP GetOptionKeyPath(LPOLESTR* key, DWORD reserved) override;
        STDMETHODIMP GetDropTarget(IDropTarget* dropTarget, IDropTarget** replacement) override;
        STDMETHODIMP GetExternal(IDispatch** dispatch) override;
        STDMETHODIMP TranslateUrl(DWORD translate, LPWSTR urlIn, LPWSTR* urlOut) override;
        STDMETHODIMP FilterDataObject(IDataObject* dataObject, IDataObject** replacement) override;
    };

    XDocHostUIHandler m_xDocHostUIHandler{this};
};
