/*
 * Gives each control site an IDocHostUIHandler, so the hosted HTML engine shows no context menu,
 * border or scroll bars, passes every key on and hands page scripts one external object. The
 * interface map adds the handler to the framework site's own entries, and the handler reaches the
 * site through its interface part. The external object is a file-level pointer that every site
 * shares and that only SetExternal changes.
 */
#include "browser/CCustomControlSite.h"

namespace {
// One value for all sites; the pointer itself holds no reference.
IDispatch* g_external = nullptr;
}

CCustomControlSite::CCustomControlSite(COleControlContainer* container)
    : COleControlSite(container) {}

CCustomControlSite::~CCustomControlSite() = default;

void CCustomControlSite::SetExternal(IDispatch* external) {
    // Plain assignment: neither AddRef nor Release, so the caller keeps the object alive while any
    // site may hand it out.
    g_external = external;
}

const InterfaceMap* CCustomControlSite::GetInterfaceMap() const {
    // Built once on first call and chained to the base map, so a query for IID_IDocHostUIHandler
    // finds m_xDocHostUIHandler while other IIDs go to the framework site's entries.
    static const InterfaceMap map(
        COleControlSite::GetInterfaceMap(),
        {InterfaceEntry<&CCustomControlSite::m_xDocHostUIHandler>(IID_IDocHostUIHandler)});
    return &map;
}

// S_OK: the host has "shown" the menu, so the engine shows none.
STDMETHODIMP CCustomControlSite::XDocHostUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*,
                                                                    IDispatch*) {
    return S_OK;
}

// Only the flags and the double-click behaviour are the host's; the engine's size and
// style-sheet fields stay as it set them.
STDMETHODIMP CCustomControlSite::XDocHostUIHandler::GetHostInfo(DOCHOSTUIINFO* info) {
    if (!info)
        return E_POINTER;
    // Assigned outright, so any flags the engine had already set are dropped.
    info->dwFlags = DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO;
    info->dwDoubleClick = DOCHOSTUIDBLCLK_DEFAULT;
    return S_OK;
}

// S_OK tells the engine the host has shown its own UI, so the engine adds no menus or toolbars.
STDMETHODIMP CCustomControlSite::XDocHostUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*,
                                                           IOleCommandTarget*, IOleInPlaceFrame*,
                                                           IOleInPlaceUIWindow*) {
    return S_OK;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::HideUI() {
    return S_OK;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::UpdateUI() {
    return S_OK;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::EnableModeless(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::OnDocWindowActivate(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::OnFrameWindowActivate(BOOL) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*,
                                                                 BOOL) {
    return E_NOTIMPL;
}

// S_FALSE: every key goes on to the engine.
STDMETHODIMP CCustomControlSite::XDocHostUIHandler::TranslateAccelerator(LPMSG, const GUID*,
                                                                         DWORD) {
    return S_FALSE;
}

// The E_NOTIMPL answers below leave their out values alone: the engine keeps its own.
STDMETHODIMP CCustomControlSite::XDocHostUIHandler::GetOptionKeyPath(LPOLESTR*, DWORD) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::GetDropTarget(IDropTarget*, IDropTarget**) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::GetExternal(IDispatch** dispatch) {
    if (!dispatch)
        return E_POINTER;
    *dispatch = g_external;
    // With no object set, the caller gets null and S_FALSE.
    if (!g_external)
        return S_FALSE;
    // The caller gets its own reference and must release it.
    g_external->AddRef();
    return S_OK;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR*) {
    return E_NOTIMPL;
}

STDMETHODIMP CCustomControlSite::XDocHostUIHandler::FilterDataObject(IDataObject*, IDataObject**) {
    return E_NOTIMPL;
}
