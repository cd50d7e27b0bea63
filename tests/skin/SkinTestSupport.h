#pragma once
#include <windows.h>
#include <gdiplus.h>
#include "tests/support/MessagePump.h"
#include <gtest/gtest.h>
#include <memory>

// GDI+ is up for every test of a suite derived from this, as the launcher has it up
// before anything of the skin is used.
class GdiplusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&s_token, &input, nullptr), Gdiplus::Ok);
    }
    static void TearDownTestSuite() { Gdiplus::GdiplusShutdown(s_token); }

private:
    static inline ULONG_PTR s_token = 0;
};

// The image's pixels as straight (not premultiplied) ARGB, to read with GetPixel.
inline std::unique_ptr<Gdiplus::Bitmap> StraightCopy(Gdiplus::Image& image) {
    const INT width = static_cast<INT>(image.GetWidth());
    const INT height = static_cast<INT>(image.GetHeight());
    auto copy = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(copy.get());
    graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
    graphics.DrawImage(&image, 0, 0, width, height);
    return copy;
}
