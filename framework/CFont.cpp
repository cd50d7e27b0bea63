/*
 * Makes a screen font from a size in tenths of a point and a face name.
 */
#include "framework/CFont.h"
#include "framework/DeviceContexts.h"
#include <cwchar>

BOOL CFont::CreatePointFont(int pointSizeTenths, const wchar_t* faceName) {
    const CWindowDC screen(nullptr, true);
    const int dpiY = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // 120 at 96 dpi gives -16; a negative height asks for character height.
    lf.lfHeight = -::MulDiv(pointSizeTenths, dpiY, 720);
    std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return Adopt(::CreateFontIndirectW(&lf));
}
