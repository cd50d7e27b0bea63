/*
 * Reports the held GDI+ image's size, or 0 when no image is held.
 */
#include "skin/CGdiPlusPng.h"
#include <windows.h>
#include <gdiplus.h>

CGdiPlusPng::CGdiPlusPng() = default;
// Defined here, where gdiplus.h is included, so unique_ptr deletes a complete Gdiplus::Image.
CGdiPlusPng::~CGdiPlusPng() = default;

unsigned CGdiPlusPng::GetWidth() const {
    return m_pImage ? m_pImage->GetWidth() : 0;
}

unsigned CGdiPlusPng::GetHeight() const {
    return m_pImage ? m_pImage->GetHeight() : 0;
}
