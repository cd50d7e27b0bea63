/*
 * Wraps one WebBrowser control: Create asks the parent's control container for a site, binds this
 * window to it and links the site back. Navigate and Refresh then call the control by dispatch id
 * through that site, and do nothing without one.
 */
#include "browser/CWebBrowser2.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/DispatchCall.h"
#include <exdisp.h>
#include <olectl.h>

namespace {
constexpr DISPID kDispidNavigate = 104; // IWebBrowser2::Navigate
}

CWebBrowser2::~CWebBrowser2() = default;

BOOL CWebBrowser2::Create(const wchar_t*, const wchar_t* windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id) {
    // Fails on a second Create, or when the parent has no window yet.
    if (m_hWnd || !parent || !parent->m_hWnd)
        return FALSE;
    COleControlSite* site =
        parent->ControlContainer().CreateControl(CLSID_WebBrowser, id, style, rect);
    if (!site)
        return FALSE;
    AttachControlSite(site, site->GetWindowHandle());
    site->m_pWndCtrl = this;
    if (windowName)
        ::SetWindowTextW(m_hWnd, windowName);
    return TRUE;
}

void CWebBrowser2::Navigate(const wchar_t* url, VARIANT* flags, VARIANT* targetFrameName,
                            VARIANT* postData, VARIANT* headers) {
    // Zero-terminated: url goes as a BSTR, and the four VARIANT pointers pass through unchanged.
    static const BYTE params[] = {VTS_BSTR,     VTS_PVARIANT, VTS_PVARIANT,
                                  VTS_PVARIANT, VTS_PVARIANT, 0};
    if (COleControlSite* site = GetControlSite())
        site->InvokeHelper(kDispidNavigate, DISPATCH_METHOD, VT_EMPTY, nullptr, params, url, flags,
                           targetFrameName, postData, headers);
}

void CWebBrowser2::Refresh() {
    if (COleControlSite* site = GetControlSite())
        site->InvokeHelper(DISPID_REFRESH, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
