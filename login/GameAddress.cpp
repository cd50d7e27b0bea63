/*
 * Recognises navigations that ask for the game by a marker in their address.
 */
#include "login/GameAddress.h"
#include <cwchar>

bool IsGameAddress(const VARIANT* url) {
    if (!url || V_VT(url) != VT_BSTR)
        return false;
    // A null BSTR is searched as an empty string, so it never matches.
    const wchar_t* text = V_BSTR(url) ? V_BSTR(url) : L"";
    return std::wcsstr(text, L"client=1") != nullptr;
}
