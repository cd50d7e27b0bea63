// The interfaces a control reaches its site through. The host shows no menus, tool
// space or status text of its own, and translates no keys for its controls.
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include <olectl.h>

// IOleClientSite

STDMETHODIMP COleControlSite::XOleClientSite::SaveObject() {
    // A control's request to save itself is answered as not implemented.
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    // The out pointer is nulled before failing, as COM requires, so a caller that releases it
    // regardless touches no stale value.
    if (moniker)
        *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleClientSite::GetContainer(IOleContainer** container) {
    // The site reports that it has no container object, so a control that asks for one gets null.
    if (container)
        *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP COleControlSite::XOleClientSite::ShowObject() {
    // Acknowledged with no action; the control already sits in the site's rectangle.
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleClientSite::OnShowWindow(BOOL) {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleClientSite::RequestNewObjectLayout() {
    return E_NOTIMPL;
}

// IOleInPlaceSite

STDMETHODIMP COleControlSite::XOleInPlaceSite::GetWindow(HWND* hwnd) {
    // A null out pointer gives E_POINTER. A container without a window yet gives a null handle
    // with E_FAIL.
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_pThis->ContainerWindow();
    return *hwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

// Activation is always allowed and acknowledged, and no state is kept for it.
STDMETHODIMP COleControlSite::XOleInPlaceSite::CanInPlaceActivate() {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::OnInPlaceActivate() {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::OnUIActivate() {
    return S_OK;
}

// The control lives in the site's rectangle, unclipped; the site is its own frame.
STDMETHODIMP COleControlSite::XOleInPlaceSite::GetWindowContext(IOleInPlaceFrame** frame,
                                                                IOleInPlaceUIWindow** doc,
                                                                RECT* posRect, RECT* clipRect,
                                                                OLEINPLACEFRAMEINFO* frameInfo) {
    // Frame, document, position and clip are required, while frame information is optional. The
    // frame is AddRef'd because the caller owns the returned reference. A null document tells the
    // control there is no separate document window. Position and clip are both the site's
    // rectangle.
    if (!frame || !doc || !posRect || !clipRect)
        return E_POINTER;
    *frame = &m_pThis->m_xOleIPFrame;
    (*frame)->AddRef();
    *doc = nullptr;
    *posRect = m_pThis->m_rect;
    *clipRect = m_pThis->m_rect;
    // No accelerator table is offered: a null handle with zero entries, in a non-MDI frame.
    if (frameInfo) {
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = m_pThis->ContainerWindow();
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

// There is no scrollable view to move.
STDMETHODIMP COleControlSite::XOleInPlaceSite::Scroll(SIZE) {
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::OnUIDeactivate(BOOL) {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::OnInPlaceDeactivate() {
    return S_OK;
}

// No undo state is kept, so there is nothing to discard.
STDMETHODIMP COleControlSite::XOleInPlaceSite::DiscardUndoState() {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::DeactivateAndUndo() {
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleInPlaceSite::OnPosRectChange(const RECT* posRect) {
    if (!posRect)
        return E_POINTER;
    // The control's rectangle is accepted as asked and stored. It is echoed back as both position
    // and clip, which matches what GetWindowContext hands out next. Before an in-place object
    // exists, the rectangle is only stored.
    m_pThis->m_rect = *posRect;
    if (m_pThis->m_pInPlaceObject)
        m_pThis->m_pInPlaceObject->SetObjectRects(&m_pThis->m_rect, &m_pThis->m_rect);
    return S_OK;
}

// IOleInPlaceFrame

STDMETHODIMP COleControlSite::XOleInPlaceFrame::GetWindow(HWND* hwnd) {
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_pThis->ContainerWindow();
    return *hwnd ? S_OK : E_FAIL;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::GetBorder(RECT*) {
    // No toolbar space is offered.
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::RequestBorderSpace(LPCBORDERWIDTHS) {
    return INPLACE_E_NOTOOLSPACE;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::SetBorderSpace(LPCBORDERWIDTHS widths) {
    // A null widths pointer means the object wants no space, which is accepted; any actual widths
    // are refused.
    return widths ? INPLACE_E_NOTOOLSPACE : S_OK;
}

// The UI-active object gets the keys of its window first (COleControlContainer).
STDMETHODIMP COleControlSite::XOleInPlaceFrame::SetActiveObject(IOleInPlaceActiveObject* object,
                                                                LPCOLESTR) {
    // A null object, passed when a control stops being UI-active, is forwarded as it comes. With
    // no container, the call is dropped and still succeeds.
    if (m_pThis->m_pCtrlCont)
        m_pThis->m_pCtrlCont->SetActiveObject(object);
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) {
    // No menus are merged. SetMenu below is accepted and ignored.
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::SetMenu(HMENU, HOLEMENU, HWND) {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::RemoveMenus(HMENU) {
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::SetStatusText(LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleInPlaceFrame::EnableModeless(BOOL) {
    return S_OK;
}

// S_FALSE tells the control its key was not translated here.
STDMETHODIMP COleControlSite::XOleInPlaceFrame::TranslateAccelerator(MSG*, WORD) {
    return S_FALSE;
}

// IOleControlSite

STDMETHODIMP COleControlSite::XOleControlSite::OnControlInfoChanged() {
    // Changes in the control's mnemonics or flags are acknowledged and ignored.
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleControlSite::LockInPlaceActive(BOOL) {
    return E_NOTIMPL;
}

// No extended control wraps the control; the out pointer is nulled before failing.
STDMETHODIMP COleControlSite::XOleControlSite::GetExtendedControl(IDispatch** disp) {
    if (disp)
        *disp = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP COleControlSite::XOleControlSite::TransformCoords(POINTL*, POINTF*, DWORD) {
    return E_NOTIMPL;
}

// S_FALSE: the container handles no keys for the control.
STDMETHODIMP COleControlSite::XOleControlSite::TranslateAccelerator(MSG*, DWORD) {
    return S_FALSE;
}

// Focus changes are acknowledged with no action.
STDMETHODIMP COleControlSite::XOleControlSite::OnFocus(BOOL) {
    return S_OK;
}

STDMETHODIMP COleControlSite::XOleControlSite::ShowPropertyFrame() {
    return E_NOTIMPL;
}

// Ambient properties: the control runs in user mode, live, without design-time
// decorations, in the user's locale. Anything else is left to the control's defaults.

STDMETHODIMP COleControlSite::XAmbientProps::Invoke(DISPID dispid, REFIID, LCID, WORD flags,
                                                    DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                                    UINT*) {
    struct Flag {
        DISPID id;
        bool value;
    };
    // Seven flags: user mode is on, and every other listed flag is off.
    static const Flag flagProps[] = {
        {DISPID_AMBIENT_USERMODE, true},           {DISPID_AMBIENT_UIDEAD, false},
        {DISPID_AMBIENT_SHOWGRABHANDLES, false},   {DISPID_AMBIENT_SHOWHATCHING, false},
        {DISPID_AMBIENT_MESSAGEREFLECT, false},    {DISPID_AMBIENT_DISPLAYASDEFAULT, false},
        {DISPID_AMBIENT_SUPPORTSMNEMONICS, false},
    };
    // Only property reads are answered. A put or a method call is treated as an unknown member.
    if (!(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    if (!result)
        return E_POINTER;
    // The locale is a number rather than a flag, so it is answered apart from the table.
    if (dispid == DISPID_AMBIENT_LOCALEID) {
        ::VariantInit(result);
        V_VT(result) = VT_I4;
        V_I4(result) = static_cast<LONG>(::GetUserDefaultLCID());
        return S_OK;
    }
    // For example, DISPID_AMBIENT_USERMODE yields VT_BOOL set to VARIANT_TRUE.
    for (const Flag& f : flagProps) {
        if (f.id == dispid) {
            ::VariantInit(result);
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = f.value ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
    }
    // Any other ambient property reports as unknown, so the control uses its own default.
    return DISP_E_MEMBERNOTFOUND;
}
