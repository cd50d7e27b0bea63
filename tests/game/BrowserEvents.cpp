/*
 * Raises browser events on the CWebBrowser2 control's own event sink, so the host's handler runs
 * as it would for a real navigation. Each event's DISPPARAMS is filled in reverse order, and
 * string arguments are passed as by-reference VARIANTs that point at CVariant locals. Those locals
 * live until Invoke returns. For BeforeNavigate2, the Cancel flag the handlers wrote is read back.
 */
#include "tests/game/BrowserEvents.h"
#include "browser/CWebBrowser2.h"
#include "framework/CControlEventSink.h"
#include "framework/COleControlSite.h"
#include "framework/CVariant.h"
#include <exdispid.h>

namespace {

HRESULT RaiseEvent(CWebBrowser2& browser, DISPID dispid, DISPPARAMS* params) {
    CControlEventSink* sink =
        browser.GetControlSite() ? browser.GetControlSite()->GetEventSink() : nullptr;
    // With no control site or no sink, nothing is invoked and E_FAIL is returned.
    if (!sink)
        return E_FAIL;
    return sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr,
                        nullptr, nullptr);
}

// The result only points at `value` and owns nothing, so it must not be cleared, and `value` must
// outlive the call that uses it.
VARIANT ByReference(VARIANT* value) {
    VARIANT reference;
    ::VariantInit(&reference);
    V_VT(&reference) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&reference) = value;
    return reference;
}

void SetString(CVariant& variant, const wchar_t* text) {
    V_VT(variant.Get()) = VT_BSTR;
    // The BSTR is a new allocation copied from `text`, held by the CVariant.
    V_BSTR(variant.Get()) = ::SysAllocString(text);
}

} // namespace

// Arguments go last to first: window, address.
HRESULT RaiseNavigateComplete2(CWebBrowser2& browser, const wchar_t* url) {
    CVariant address;
    SetString(address, url);
    // Index 0 is the last argument, so the address comes first here and the window second.
    VARIANT args[2] = {ByReference(address.Get()), {}};
    V_VT(&args[1]) = VT_DISPATCH;
    V_DISPATCH(&args[1]) = nullptr; // the window object is not looked at
    DISPPARAMS params{args, nullptr, 2, 0};
    return RaiseEvent(browser, DISPID_NAVIGATECOMPLETE2, &params);
}

// Arguments go last to first: window, address, flags, target frame, post data, headers,
// Cancel.
HRESULT RaiseBeforeNavigate2(CWebBrowser2& browser, IDispatch* window, const wchar_t* url,
                             const wchar_t* targetFrameName, bool* cancel) {
    CVariant address;
    SetString(address, url);
    CVariant target;
    SetString(target, targetFrameName);
    CVariant empty;
    // args[0] refers to this local by VT_BYREF, so a handler that sets Cancel writes here, and the
    // value is read back after Invoke.
    VARIANT_BOOL cancelFlag = VARIANT_FALSE;
    // A single empty variant stands for the flags, post data and headers. A handler writing
    // through one of these references would change all three.
    VARIANT args[7] = {{},
                       ByReference(empty.Get()),
                       ByReference(empty.Get()),
                       ByReference(target.Get()),
                       ByReference(empty.Get()),
                       ByReference(address.Get()),
                       {}};
    V_VT(&args[0]) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&args[0]) = &cancelFlag;
    V_VT(&args[6]) = VT_DISPATCH;
    V_DISPATCH(&args[6]) = window;
    DISPPARAMS params{args, nullptr, 7, 0};
    const HRESULT result = RaiseEvent(browser, DISPID_BEFORENAVIGATE2, &params);
    *cancel = cancelFlag != VARIANT_FALSE;
    return result;
}
