#pragma once
#include <memory>

namespace Gdiplus {
class Image;
}

// Holder of one decoded GDI+ image.
class CGdiPlusPng {
public:
    CGdiPlusPng();
    virtual ~CGdiPlusPng();
    CGdiPlusPng(const CGdiPlusPng&) = delete;
    CGdiPlusPng& operator=(const CGdiPlusPng&) = delete;

    // 0 when no image is held.
    unsigned GetWidth() const;
    unsigned GetHeight() const;

    std::unique_ptr<Gdiplus::Image> m_pImage;
};
