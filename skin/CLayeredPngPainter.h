#pragma once
#include "skin/CGdiPlusPngResource.h"
#include "skin/CPremultipliedBitmap.h"

// A PNG with per-pixel alpha that becomes the whole content of its window: decoded ahead
// into premultiplied pixels (m_bitmap), or else held as a GDI+ image (m_png).
class CLayeredPngPainter {
public:
    // Makes the target layered and gives it the image, unscaled, as its content; the
    // window keeps its place and takes the image's size. The premultiplied pixels win
    // when both are held. Nothing happens without an image or a live window.
    void Paint();

    // Gives back both images. The system keeps a layered window's content once given, so
    // a window painted once needs neither again.
    void Release();

    CPremultipliedBitmap m_bitmap;
    CGdiPlusPngResource m_png;
    HWND m_hTarget = nullptr;
};
