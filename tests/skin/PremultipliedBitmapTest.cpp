#include "res/resource.h"
#include "skin/CLayeredPngPainter.h"
#include "skin/CPngDecodeWorker.h"
#include "skin/CPremultipliedBitmap.h"
#include "skin/PngResourceSize.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/skin/test_resources.h"
#include <objbase.h>
#include <cstdlib>

namespace {

HMODULE Resources() {
    return ::GetModuleHandleW(nullptr);
}

// The decode needs COM on the thread that runs it, as on the launcher's own threads;
// GDI+ gives the reference pixels.
class PremultipliedDecode : public GdiplusTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    }
    void TearDown() override { ::CoUninitialize(); }
};

// Pixel (x, y) of the bitmap as premultiplied B, G, R, A.
const BYTE* PixelAt(const CPremultipliedBitmap& bitmap, int x, int y) {
    return bitmap.Bits() + (static_cast<size_t>(y) * bitmap.Width() + x) * 4;
}

// Every pixel of a sparse grid over the image (and its last row and column) holds the
// GDI+ decode's colour times its alpha.
void ExpectSamePixelsAsGdiplus(const CPremultipliedBitmap& bitmap, UINT id) {
    CGdiPlusPngResource png;
    ASSERT_TRUE(png.LoadFromResource(id, Resources()));
    std::unique_ptr<Gdiplus::Bitmap> straight = StraightCopy(*png.m_pImage);
    ASSERT_EQ(bitmap.Width(), static_cast<int>(straight->GetWidth()));
    ASSERT_EQ(bitmap.Height(), static_cast<int>(straight->GetHeight()));
    int compared = 0;
    for (int y = 0; y < bitmap.Height(); y += (y + 7 < bitmap.Height() ? 7 : 1)) {
        for (int x = 0; x < bitmap.Width(); x += (x + 5 < bitmap.Width() ? 5 : 1)) {
            Gdiplus::Color c;
            straight->GetPixel(x, y, &c);
            const BYTE* p = PixelAt(bitmap, x, y);
            const int a = c.GetA();
            ASSERT_EQ(p[3], a) << "alpha at (" << x << ", " << y << ")";
            ASSERT_LE(std::abs(p[2] - c.GetR() * a / 255), 2)
                << "red at (" << x << ", " << y << ")";
            ASSERT_LE(std::abs(p[1] - c.GetG() * a / 255), 2)
                << "green at (" << x << ", " << y << ")";
            ASSERT_LE(std::abs(p[0] - c.GetB() * a / 255), 2)
                << "blue at (" << x << ", " << y << ")";
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_F(PremultipliedDecode, TheFrameDecodesToItsSizeWithItsColoursTimesAlpha) {
    const CPremultipliedBitmap frame =
        CPremultipliedBitmap::FromPngResource(Resources(), IDP_LOGIN_FRAME);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.Width(), 1334);
    EXPECT_EQ(frame.Height(), 725);
    BITMAP info{};
    ASSERT_EQ(::GetObjectW(frame.Get(), sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmBits, frame.Bits());
    ExpectSamePixelsAsGdiplus(frame, IDP_LOGIN_FRAME);
}

TEST_F(PremultipliedDecode, AnOpaqueStripDecodesToItsPixels) {
    const CPremultipliedBitmap strip =
        CPremultipliedBitmap::FromPngResource(Resources(), IDP_TEST_STRIP_121);
    ASSERT_TRUE(strip);
    ExpectSamePixelsAsGdiplus(strip, IDP_TEST_STRIP_121);
}

TEST_F(PremultipliedDecode, AMissingOrUndecodableResourceGivesAnEmptyBitmap) {
    for (UINT id : {IDP_TEST_MISSING, IDP_TEST_NOT_AN_IMAGE}) {
        SCOPED_TRACE(id);
        const CPremultipliedBitmap none = CPremultipliedBitmap::FromPngResource(Resources(), id);
        EXPECT_FALSE(none);
        EXPECT_EQ(none.Get(), nullptr);
        EXPECT_EQ(none.Bits(), nullptr);
        EXPECT_EQ(none.Width(), 0);
        EXPECT_EQ(none.Height(), 0);
    }
}

TEST(PngResourceSizeRead, TheHeaderGivesTheSizeAndANonPngGivesNothing) {
    SIZE size{};
    ASSERT_TRUE(PngResourceSize(Resources(), IDP_LOGIN_FRAME, &size));
    EXPECT_EQ(size.cx, 1334);
    EXPECT_EQ(size.cy, 725);
    ASSERT_TRUE(PngResourceSize(Resources(), IDP_TEST_STRIP_121, &size));
    EXPECT_EQ(size.cx, 30);
    EXPECT_EQ(size.cy, 121);

    size = {7, 8};
    EXPECT_FALSE(PngResourceSize(Resources(), IDP_TEST_MISSING, &size));
    EXPECT_FALSE(PngResourceSize(Resources(), IDP_TEST_NOT_AN_IMAGE, &size));
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 8);
}

// Each image comes out once, whatever order it is asked in; one that does not decode,
// or was never asked for, comes out empty and nothing waits for it forever.
TEST_F(PremultipliedDecode, TheWorkerHandsEachImageOverOnce) {
    CPngDecodeWorker worker(Resources(), {IDP_LOGIN_FRAME, IDP_TEST_MISSING, IDP_TEST_NOT_AN_IMAGE,
                                          IDP_TEST_STRIP_121});
    const CPremultipliedBitmap strip = worker.Take(IDP_TEST_STRIP_121);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip.Width(), 30);
    EXPECT_EQ(strip.Height(), 121);
    ExpectSamePixelsAsGdiplus(strip, IDP_TEST_STRIP_121);

    const CPremultipliedBitmap frame = worker.Take(IDP_LOGIN_FRAME);
    ASSERT_TRUE(frame);
    ExpectSamePixelsAsGdiplus(frame, IDP_LOGIN_FRAME);

    EXPECT_FALSE(worker.Take(IDP_TEST_MISSING));
    EXPECT_FALSE(worker.Take(IDP_TEST_NOT_AN_IMAGE));
    EXPECT_FALSE(worker.Take(IDP_LOGIN_FRAME));
    EXPECT_FALSE(worker.Take(IDP_LOGIN_CLOSE));
}

// A worker whose images nobody takes ends with its thread, and gives them back.
TEST_F(PremultipliedDecode, AWorkerNobodyAsksEndsCleanly) {
    const HANDLE process = ::GetCurrentProcess();
    const DWORD gdiBefore = ::GetGuiResources(process, GR_GDIOBJECTS);
    { CPngDecodeWorker worker(Resources(), {IDP_LOGIN_FRAME, IDP_TEST_STRIP_121}); }
    {
        CPngDecodeWorker worker(Resources(), {IDP_LOGIN_FRAME});
        EXPECT_TRUE(worker.Take(IDP_LOGIN_FRAME));
    }
    EXPECT_EQ(::GetGuiResources(process, GR_GDIOBJECTS), gdiBefore);
}

bool IsLayered(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

// The decoded pixels paint a window as the GDI+ image does: it turns layered, takes the
// image's size in place and shows the image's opaque pixels; Release then gives back
// both images, and the window keeps what it shows.
TEST_F(PremultipliedDecode, ThePainterPaintsTheDecodedPixelsAndReleasesThem) {
    HWND target = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 90, 60, 200, 100,
                                    nullptr, nullptr, Resources(), nullptr);
    ASSERT_NE(target, nullptr);
    CLayeredPngPainter painter;
    painter.m_hTarget = target;
    painter.m_bitmap = CPremultipliedBitmap::FromPngResource(Resources(), IDP_LOGIN_FRAME);
    ASSERT_TRUE(painter.m_bitmap);
    const BYTE* opaque = PixelAt(painter.m_bitmap, 667, 362);
    ASSERT_EQ(opaque[3], 255);
    const COLORREF expected = RGB(opaque[2], opaque[1], opaque[0]);

    painter.Paint();
    painter.Release();

    EXPECT_FALSE(painter.m_bitmap);
    EXPECT_EQ(painter.m_png.m_pImage, nullptr);
    EXPECT_TRUE(IsLayered(target));
    RECT rc{};
    ::GetWindowRect(target, &rc);
    EXPECT_EQ(rc.left, 90);
    EXPECT_EQ(rc.top, 60);
    EXPECT_EQ(rc.right - rc.left, 1334);
    EXPECT_EQ(rc.bottom - rc.top, 725);
    auto shown = [] {
        HDC screen = ::GetDC(nullptr);
        const COLORREF colour = ::GetPixel(screen, 90 + 667, 60 + 362);
        ::ReleaseDC(nullptr, screen);
        return colour;
    };
    EXPECT_TRUE(PumpUntil([&] {
        const COLORREF c = shown();
        return std::abs(GetRValue(c) - GetRValue(expected)) <= 3 &&
               std::abs(GetGValue(c) - GetGValue(expected)) <= 3 &&
               std::abs(GetBValue(c) - GetBValue(expected)) <= 3;
    })) << "shows "
        << std::hex << shown() << ", expected " << expected;
    ::DestroyWindow(target);
}

} // namespace
