#pragma once
#include "framework/CInterfacePart.h"
#include "framework/ComPtr.h"
#include "framework/InterfaceMap.h"
#include "framework/InvokeOnlyDispatch.h"
#include <ocidl.h>
#include <oleidl.h>

class CControlEventSink;
class COleControlContainer;
class CWnd;

// Container side of one hosted ActiveX control: its client, in-place and control site,
// its in-place frame and its ambient properties, each a nested interface object found
// through the interface map. A derived site adds interfaces with a map of its own.
// The site counts references; the container holds one and gives it up once the control
// is gone.
class COleControlSite {
public:
    explicit COleControlSite(COleControlContainer* container);
    virtual ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    // Creates, activates in place and connects the control; `rect` in container pixels.
    HRESULT CreateControl(REFCLSID clsid, UINT id, DWORD style, const RECT& rect);
    // Ends the control: see COleControlContainer::DestroySite.
    void Teardown();

    HWND GetWindowHandle() const { return m_hWnd; }
    virtual BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint);
    virtual BOOL ShowWindow(int cmdShow);
    // Ends this control and its site while the container window stays.
    virtual BOOL DestroyControl();
    // A call on the control's default dispatch interface; see InvokeDispatchV.
    HRESULT InvokeHelper(DISPID dispid, WORD flags, VARTYPE resultType, void* result,
                         const BYTE* paramTypes, ...);

    IOleObject* GetControlObject() const { return m_pObject.Get(); }
    CControlEventSink* GetEventSink() const { return m_pEventSink.Get(); }

    virtual HRESULT ExternalQueryInterface(REFIID iid, void** out);
    ULONG ExternalAddRef();
    ULONG ExternalRelease();

    COleControlContainer* m_pCtrlCont;
    HWND m_hWnd = nullptr;
    CWnd* m_pWndCtrl = nullptr; // the window object bound to this control, if any
    UINT m_nID = 0;
    RECT m_rect{}; // the control's place in the container's client area

protected:
    virtual const InterfaceMap* GetInterfaceMap() const;

    class XOleClientSite : public CInterfacePart<IOleClientSite, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP SaveObject() override;
        STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
        STDMETHODIMP GetContainer(IOleContainer** container) override;
        STDMETHODIMP ShowObject() override;
        STDMETHODIMP OnShowWindow(BOOL show) override;
        STDMETHODIMP RequestNewObjectLayout() override;
    };
    class XOleInPlaceSite : public CInterfacePart<IOleInPlaceSite, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetWindow(HWND* hwnd) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
        STDMETHODIMP CanInPlaceActivate() override;
        STDMETHODIMP OnInPlaceActivate() override;
        STDMETHODIMP OnUIActivate() override;
        STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                      RECT* posRect, RECT* clipRect,
                                      OLEINPLACEFRAMEINFO* frameInfo) override;
        STDMETHODIMP Scroll(SIZE extent) override;
        STDMETHODIMP OnUIDeactivate(BOOL undoable) override;
        STDMETHODIMP OnInPlaceDeactivate() override;
        STDMETHODIMP DiscardUndoState() override;
        STDMETHODIMP DeactivateAndUndo() override;
        STDMETHODIMP OnPosRectChange(const RECT* posRect) override;
    };
    class XOleInPlaceFrame : public CInterfacePart<IOleInPlaceFrame, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP GetWindow(HWND* hwnd) override;
        STDMETHODIMP ContextSensitiveHelp(BOOL enter) override;
        STDMETHODIMP GetBorder(RECT* border) override;
        STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
        STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
        STDMETHODIMP InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override;
        STDMETHODIMP SetMenu(HMENU shared, HOLEMENU holemenu, HWND activeObject) override;
        STDMETHODIMP RemoveMenus(HMENU shared) override;
        STDMETHODIMP SetStatusText(LPCOLESTR text) override;
        STDMETHODIMP EnableModeless(BOOL enable) override;
        STDMETHODIMP TranslateAccelerator(MSG* msg, WORD id) override;
    };
    class XOleControlSite : public CInterfacePart<IOleControlSite, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP OnControlInfoChanged() override;
        STDMETHODIMP LockInPlaceActive(BOOL lock) override;
        STDMETHODIMP GetExtendedControl(IDispatch** disp) override;
        STDMETHODIMP TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override;
        STDMETHODIMP TranslateAccelerator(MSG* msg, DWORD modifiers) override;
        STDMETHODIMP OnFocus(BOOL gotFocus) override;
        STDMETHODIMP ShowPropertyFrame() override;
    };
    class XAmbientProps : public CInterfacePart<InvokeOnlyDispatch, COleControlSite> {
    public:
        using CInterfacePart::CInterfacePart;
        STDMETHODIMP Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                            VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) override;
    };

    XOleClientSite m_xOleClientSite{this};
    XOleInPlaceSite m_xOleIPSite{this};
    XOleInPlaceFrame m_xOleIPFrame{this};
    XOleControlSite m_xOleControlSite{this};
    XAmbientProps m_xAmbientProps{this};

private:
    HWND ContainerWindow() const;
    void ConnectEvents(REFCLSID clsid);
    void UnbindWindowObject();

    ULONG m_dwRef = 1;
    ComPtr<IOleObject> m_pObject;
    ComPtr<IOleInPlaceObject> m_pInPlaceObject;
    ComPtr<CControlEventSink> m_pEventSink;
    ComPtr<IConnectionPoint> m_pEventPoint;
    DWORD m_dwEventCookie = 0;
};
