#include "framework/CFont.h"
#include <cwchar>

BOOL CFont::CreatePointFont(int pointSizeTenths, const wchar_t* faceName) {
    HDC screen = ::GetDC(nullptr);
    const int dpiY = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -::MulDiv(pointSizeTenths, dpiY, 720);
    std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return Adopt(::CreateFontIndirectW(&lf));
}
