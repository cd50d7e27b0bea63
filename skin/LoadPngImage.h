#pragma once
#include <windows.h>
#include <memory>

namespace Gdiplus {
class Image;
}

// Decodes PNG resource `id` (type "PNG") of `module`. The memory behind the image goes
// with it. Null when the resource cannot be read or is
// empty; an undecodable resource gives an image of 0 x 0.
std::unique_ptr<Gdiplus::Image> LoadPngImage(HMODULE module, WORD id);
