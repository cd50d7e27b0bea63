#include "framework/COleControlSite.h"
#include "framework/CControlEventSink.h"
#include "framework/COccManager.h"
#include "framework/COleControlContainer.h"
#include "framework/CWnd.h"
#include "framework/DeviceContexts.h"
#include "framework/DispatchCall.h"

namespace {

// Pixels to the HIMETRIC units (0.01 mm) an object's extent is given in.
SIZEL PixelsToHimetric(HWND hwnd, int width, int height) {
    const CWindowDC dc(hwnd, true);
    const int dpiX = dc.Get() ? ::GetDeviceCaps(dc.Get(), LOGPIXELSX) : 96;
    const int dpiY = dc.Get() ? ::GetDeviceCaps(dc.Get(), LOGPIXELSY) : 96;
    return {::MulDiv(width, 2540, dpiX), ::MulDiv(height, 2540, dpiY)};
}

} // namespace

COleControlSite::COleControlSite(COleControlContainer* container) : m_pCtrlCont(container) {}

COleControlSite::~COleControlSite() = default;

const InterfaceMap* COleControlSite::GetInterfaceMap() const {
    static const InterfaceMap map(
        nullptr, {
                     InterfaceEntry<&COleControlSite::m_xOleClientSite>(IID_IOleClientSite),
                     InterfaceEntry<&COleControlSite::m_xOleIPSite>(IID_IOleInPlaceSite),
                     InterfaceEntry<&COleControlSite::m_xOleIPSite>(IID_IOleWindow),
                     InterfaceEntry<&COleControlSite::m_xOleIPFrame>(IID_IOleInPlaceFrame),
                     InterfaceEntry<&COleControlSite::m_xOleIPFrame>(IID_IOleInPlaceUIWindow),
                     InterfaceEntry<&COleControlSite::m_xOleControlSite>(IID_IOleControlSite),
                     InterfaceEntry<&COleControlSite::m_xAmbientProps>(IID_IDispatch),
                 });
    return &map;
}

// The client site stands for the site's identity: IUnknown always answers with it.
HRESULT COleControlSite::ExternalQueryInterface(REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    IUnknown* part =
        ::IsEqualIID(iid, IID_IUnknown) ? &m_xOleClientSite : GetInterfaceMap()->Find(*this, iid);
    if (!part)
        return E_NOINTERFACE;
    part->AddRef();
    *out = part;
    return S_OK;
}

ULONG COleControlSite::ExternalAddRef() {
    return ++m_dwRef;
}

ULONG COleControlSite::ExternalRelease() {
    const ULONG count = --m_dwRef;
    if (count == 0)
        delete this;
    return count;
}

HWND COleControlSite::ContainerWindow() const {
    return m_pCtrlCont && m_pCtrlCont->m_pWnd ? m_pCtrlCont->m_pWnd->m_hWnd : nullptr;
}

// Creation follows the object's wishes on when it wants its client site; the event
// connection exists before activation so nothing the control raises while it starts up
// is lost.
HRESULT COleControlSite::CreateControl(REFCLSID clsid, UINT id, DWORD style, const RECT& rect) {
    m_nID = id;
    m_rect = rect;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                    m_pObject.PutVoid());
    if (FAILED(hr))
        return hr;

    DWORD misc = 0;
    m_pObject->GetMiscStatus(DVASPECT_CONTENT, &misc);
    const bool siteFirst = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
    if (siteFirst)
        m_pObject->SetClientSite(&m_xOleClientSite);
    if (auto init = m_pObject.As<IPersistStreamInit>(IID_IPersistStreamInit))
        init->InitNew();
    if (!siteFirst)
        m_pObject->SetClientSite(&m_xOleClientSite);
    SIZEL extent =
        PixelsToHimetric(ContainerWindow(), rect.right - rect.left, rect.bottom - rect.top);
    m_pObject->SetExtent(DVASPECT_CONTENT, &extent);
    ConnectEvents(clsid);

    hr = m_pObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &m_xOleClientSite, 0,
                           ContainerWindow(), &m_rect);
    if (FAILED(hr))
        return hr;
    m_pInPlaceObject = m_pObject.As<IOleInPlaceObject>(IID_IOleInPlaceObject);
    if (m_pInPlaceObject)
        m_pInPlaceObject->GetWindow(&m_hWnd);
    if (!m_hWnd)
        return E_FAIL;

    ::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    const DWORD keep = WS_TABSTOP | WS_GROUP;
    const DWORD current = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((current & ~keep) | (style & keep)));
    if (style & WS_VISIBLE)
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    else
        ShowWindow(SW_HIDE);
    return S_OK;
}

// The default source interface comes from the object's class information; for an object
// that does not name one, the control container's manager may know it by the class.
void COleControlSite::ConnectEvents(REFCLSID clsid) {
    IID eventIid = IID_NULL;
    if (auto info = m_pObject.As<IProvideClassInfo2>(IID_IProvideClassInfo2))
        info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventIid);
    if (::IsEqualIID(eventIid, IID_NULL) && AfxGetOccManager())
        eventIid = AfxGetOccManager()->EventInterfaceOf(clsid);
    if (::IsEqualIID(eventIid, IID_NULL))
        return;
    auto points = m_pObject.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    if (!points || FAILED(points->FindConnectionPoint(eventIid, m_pEventPoint.Put())))
        return;
    m_pEventSink = ComPtr<CControlEventSink>(new CControlEventSink(this, eventIid));
    if (FAILED(m_pEventPoint->Advise(m_pEventSink.Get(), &m_dwEventCookie))) {
        m_pEventPoint.Reset();
        m_pEventSink.Reset();
    }
}

void COleControlSite::UnbindWindowObject() {
    if (!m_pWndCtrl)
        return;
    m_pWndCtrl->DetachControlSite();
    m_pWndCtrl = nullptr;
}

// Order matters: the client site is detached before the object is closed, so the closing
// control no longer calls back into a site that is ending; the object is closed without
// saving; then the event connection is undone; then the object is released. Events
// that still come are dropped by the disconnected sink. A control that keeps a reference
// to the site past this point (Wine's WebBrowser does after a hide and show) finds it cut
// off from its container, and the site lives on until that reference goes.
void COleControlSite::Teardown() {
    if (m_pEventSink)
        m_pEventSink->Disconnect();
    UnbindWindowObject();
    if (m_pObject) {
        m_pObject->SetClientSite(nullptr);
        m_pObject->Close(OLECLOSE_NOSAVE);
    }
    if (m_pEventPoint)
        m_pEventPoint->Unadvise(m_dwEventCookie);
    m_pEventPoint.Reset();
    m_pEventSink.Reset();
    m_pInPlaceObject.Reset();
    m_pObject.Reset();
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    m_pCtrlCont = nullptr;
}

// The object places its window from the rectangles; a window it left elsewhere is moved
// to match, so window and in-place extent never disagree.
BOOL COleControlSite::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    m_rect = {x, y, x + width, y + height};
    if (m_pObject) {
        SIZEL extent = PixelsToHimetric(ContainerWindow(), width, height);
        m_pObject->SetExtent(DVASPECT_CONTENT, &extent);
    }
    if (m_pInPlaceObject)
        m_pInPlaceObject->SetObjectRects(&m_rect, &m_rect);
    if (!m_hWnd)
        return FALSE;
    RECT now;
    ::GetWindowRect(m_hWnd, &now);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&now), 2);
    if (::EqualRect(&now, &m_rect)) {
        if (repaint)
            ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return TRUE;
    }
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

// Showing and hiding go through the object's verbs so its in-place state follows; the
// window is then set to the state asked for, whatever the object did with it.
BOOL COleControlSite::ShowWindow(int cmdShow) {
    if (m_pObject) {
        const LONG verb = cmdShow == SW_HIDE ? OLEIVERB_HIDE : OLEIVERB_SHOW;
        m_pObject->DoVerb(verb, nullptr, &m_xOleClientSite, 0, ContainerWindow(), &m_rect);
    }
    return m_hWnd ? ::ShowWindow(m_hWnd, cmdShow) : FALSE;
}

BOOL COleControlSite::DestroyControl() {
    if (!m_pCtrlCont)
        return FALSE;
    m_pCtrlCont->DestroySite(this);
    return TRUE;
}

HRESULT COleControlSite::InvokeHelper(DISPID dispid, WORD flags, VARTYPE resultType, void* result,
                                      const BYTE* paramTypes, ...) {
    auto disp = m_pObject.As<IDispatch>(IID_IDispatch);
    va_list args;
    va_start(args, paramTypes);
    const HRESULT hr =
        InvokeDispatchV(disp.Get(), dispid, flags, resultType, result, paramTypes, args);
    va_end(args);
    return hr;
}
