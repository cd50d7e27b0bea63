/*
 * Packs variadic arguments into DISPPARAMS according to the caller's type codes, calls
 * IDispatch::Invoke, and converts the result into the caller's BOOL, BSTR or VARIANT slot. String
 * arguments become BSTRs that are held only for the duration of the call.
 */
#include "framework/DispatchCall.h"
#include "framework/CVariant.h"
#include "framework/UniqueBstr.h"
#include <utility>
#include <vector>

namespace {

// Stores the call's result in the caller's slot, converted to the declared type.
HRESULT StoreResult(CVariant& value, VARTYPE resultType, void* result) {
    if (resultType == VT_VARIANT) {
        // The whole variant moves out unconverted.
        value.Detach(static_cast<VARIANT*>(result));
        return S_OK;
    }
    // Converted in place; only VT_BOOL or VT_BSTR reach this point, because InvokeDispatchV
    // rejects other types and returns earlier for VT_EMPTY.
    HRESULT hr = ::VariantChangeType(value.Get(), value.Get(), 0, resultType);
    if (FAILED(hr))
        return hr;
    // For a string, the pointer is nulled in the variant so that the string belongs only to the
    // caller afterwards.
    if (resultType == VT_BOOL)
        *static_cast<BOOL*>(result) = V_BOOL(value.Get()) != VARIANT_FALSE;
    else
        *static_cast<BSTR*>(result) = std::exchange(V_BSTR(value.Get()), nullptr);
    return S_OK;
}

} // namespace

HRESULT InvokeDispatchV(IDispatch* disp, DISPID dispid, WORD flags, VARTYPE resultType,
                        void* result, const BYTE* paramTypes, va_list args) {
    if (!disp)
        return E_NOINTERFACE;
    const bool wantsResult = resultType != VT_EMPTY;
    if (wantsResult && !result)
        return E_POINTER;
    if (resultType != VT_EMPTY && resultType != VT_BOOL && resultType != VT_BSTR &&
        resultType != VT_VARIANT)
        return DISP_E_BADVARTYPE;

    size_t count = 0;
    // A null list means the call has no arguments.
    while (paramTypes && paramTypes[count])
        ++count;
    // Dispatch arguments go last to first; the strings live until the call returns.
    std::vector<VARIANTARG> argv(count);
    std::vector<UniqueBstr> strings;
    // Reserved up front so that adding a string never reallocates the vector.
    strings.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // With types {VTS_BSTR, VTS_BOOL, 0}, count is 2, the string goes to argv[1] and the BOOL
        // to argv[0].
        VARIANTARG& a = argv[count - 1 - i];
        ::VariantInit(&a);
        switch (paramTypes[i]) {
        case VTS_BSTR:
            strings.emplace_back(::SysAllocString(va_arg(args, const wchar_t*)));
            V_VT(&a) = VT_BSTR;
            V_BSTR(&a) = strings.back().Get();
            break;
        case VTS_BOOL:
            V_VT(&a) = VT_BOOL;
            V_BOOL(&a) = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case VTS_PVARIANT:
            V_VT(&a) = VT_VARIANT | VT_BYREF;
            V_VARIANTREF(&a) = va_arg(args, VARIANT*);
            break;
        default:
            // An unknown code stops the call before Invoke, and arguments after it are never read.
            return DISP_E_BADVARTYPE;
        }
    }

    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{argv.data(), nullptr, static_cast<UINT>(count), 0};
    // A put must name argv[0], the last listed argument, as DISPID_PROPERTYPUT.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    }
    CVariant value;
    HRESULT hr = disp->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                              wantsResult ? value.Get() : nullptr, nullptr, nullptr);
    // When no result is wanted, only the HRESULT comes back.
    if (FAILED(hr) || !wantsResult)
        return hr;
    return StoreResult(value, resultType, result);
}
