#pragma once
#include <windows.h>

namespace Gdiplus {
class Image;
}

// Decodes PNG resource `id` (type "PNG") of `module`. The caller owns and deletes the
// result; the memory behind it goes with it. Null when the resource cannot be read; an
// undecodable resource gives an image of 0 x 0.
Gdiplus::Image* LoadPngImage(HMODULE module, WORD id);
