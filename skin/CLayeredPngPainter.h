#pragma once
#include "skin/CGdiPlusPngResource.h"

// A PNG with per-pixel alpha that becomes the whole content of its window.
class CLayeredPngPainter {
public:
    // Makes the target layered and gives it the image, unscaled, as its content; the
    // window keeps its place and takes the image's size. Nothing happens without an
    // image or a live window.
    void Paint();

    CGdiPlusPngResource m_png;
    HWND m_hTarget = nullptr;
};
