#pragma once
#include <oaidl.h>
#include <cstdarg>

// Parameter-type codes of a dispatch call's parameter list (a list ends with a 0 byte):
// the argument's variant type, with 0x40 for "by reference".
constexpr BYTE VTS_BSTR = VT_BSTR;  // const wchar_t*, passed as a new BSTR
constexpr BYTE VTS_BOOL = VT_BOOL;  // BOOL
constexpr BYTE VTS_PVARIANT = 0x4C; // VARIANT*, passed by reference

// Calls member `dispid` of `disp` with the arguments described by `paramTypes` (null for
// none). `resultType` is VT_EMPTY (no result), VT_BOOL (BOOL*), VT_BSTR (BSTR*, the
// caller frees it) or VT_VARIANT (VARIANT*, the caller clears it). A property put passes
// its value as the last argument.
HRESULT InvokeDispatchV(IDispatch* disp, DISPID dispid, WORD flags, VARTYPE resultType,
                        void* result, const BYTE* paramTypes, va_list args);
