#pragma once
#include "framework/Handles.h"

// A PNG resource decoded by the Windows Imaging Component into a 32-bit top-down DIB
// section of premultiplied BGRA, the pixels UpdateLayeredWindow reads as they are. The
// decode touches no window and needs no GDI+, so any thread with COM may run it.
class CPremultipliedBitmap {
public:
    CPremultipliedBitmap() = default;

    // Resource `id` (type "PNG") of `module`. Empty when the resource is missing or is
    // nothing WIC decodes.
    static CPremultipliedBitmap FromPngResource(HMODULE module, UINT id);

    explicit operator bool() const { return static_cast<bool>(m_bitmap); }
    HBITMAP Get() const { return static_cast<HBITMAP>(m_bitmap.Get()); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Row after row from the top, four bytes a pixel; null when empty.
    const BYTE* Bits() const { return m_bitmap ? m_bits : nullptr; }
    BYTE* Bits() { return m_bitmap ? m_bits : nullptr; }

private:
    UniqueGdiObject m_bitmap;
    BYTE* m_bits = nullptr; // inside m_bitmap
    int m_width = 0;
    int m_height = 0;
};
