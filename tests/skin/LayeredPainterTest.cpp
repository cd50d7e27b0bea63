/*
 * Tests the layered-window helpers: the UpdateLayeredTool instance, which holds user32's
 * UpdateLayeredWindow and SetLayeredWindowAttributes, and CLayeredPngPainter, which turns a target
 * window into a layered window showing a PNG. The tests make real popup windows with TestWindow.
 * The painted result is read back from the screen with GetPixel and compared with the image's
 * pixels within a small tolerance. The painter tests run under the GdiplusTest fixture.
 */
#include "res/resource.h"
#include "skin/CLayeredPngPainter.h"
#include "skin/UpdateLayeredTool.h"
#include "tests/skin/SkinTestSupport.h"
#include <cstdlib>

namespace {

// A plain visible popup, destroyed with the object.
class TestWindow {
public:
    TestWindow(int x, int y, int width, int height, DWORD exStyle = 0) {
        // The class is registered once per process by the static initialiser. Its white brush
        // gives the white background that the painted test reads through transparent pixels.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = ::DefWindowProcW;
            wc.hInstance = ::GetModuleHandleW(nullptr);
            wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = L"QuillmoorSkinTestWindow";
            return ::RegisterClassW(&wc);
        }();
        // UpdateWindow paints it right away, so the white is on screen before a test reads any
        // pixels.
        m_hwnd =
            ::CreateWindowExW(exStyle, MAKEINTATOM(atom), L"", WS_POPUP | WS_VISIBLE, x, y, width,
                              height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::UpdateWindow(m_hwnd);
    }
    ~TestWindow() {
        // Only a handle that still names a window is destroyed.
        if (::IsWindow(m_hwnd))
            ::DestroyWindow(m_hwnd);
    }
    // A copy would destroy the same window a second time.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

RECT WindowRect(HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

bool IsLayered(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

TEST(UpdateLayeredToolInstance, IsOneInstanceHoldingUser32sEntryPoints) {
    UpdateLayeredTool* tool = UpdateLayeredTool::GetInstance();
    ASSERT_NE(tool, nullptr);
    // A second call must return the same pointer.
    EXPECT_EQ(UpdateLayeredTool::GetInstance(), tool);

    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    // The stored entry points must be exactly the ones user32 exports, and not null.
    EXPECT_EQ(tool->m_hUser32.Get(), user32);
    EXPECT_EQ(reinterpret_cast<void*>(tool->m_pfnUpdateLayeredWindow),
              reinterpret_cast<void*>(::GetProcAddress(user32, "UpdateLayeredWindow")));
    EXPECT_EQ(reinterpret_cast<void*>(tool->m_pfnSetLayeredWindowAttributes),
              reinterpret_cast<void*>(::GetProcAddress(user32, "SetLayeredWindowAttributes")));
    EXPECT_NE(tool->m_pfnUpdateLayeredWindow, nullptr);
    EXPECT_NE(tool->m_pfnSetLayeredWindowAttributes, nullptr);
}

// The login panel's and the cache veil's settings reach the window.
TEST(UpdateLayeredToolInstance, SetAttributesGivesALayeredWindowItsKeyAndAlpha) {
    const struct {
        COLORREF key;
        BYTE alpha;
    } cases[] = {{0xFFFF, 255}, {RGB(255, 0, 0), 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TestWindow window(10, 10, 50, 50, WS_EX_LAYERED);
        ASSERT_TRUE(UpdateLayeredTool::GetInstance()->SetAttributes(window.Get(), c.key, c.alpha,
                                                                    LWA_COLORKEY | LWA_ALPHA));
        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        // Read back from the system, and the flags must be exactly both.
        ASSERT_TRUE(::GetLayeredWindowAttributes(window.Get(), &key, &alpha, &flags));
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(alpha, c.alpha);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    }
}

class LayeredPainter : public GdiplusTest {};

// Reads the composed screen, so other windows over the point would change the result.
COLORREF ScreenPixel(POINT at) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, at.x, at.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

// Allows 3 per channel, so (254, 255, 252) still counts as white.
bool Near(COLORREF a, int r, int g, int b) {
    return std::abs(GetRValue(a) - r) <= 3 && std::abs(GetGValue(a) - g) <= 3 &&
           std::abs(GetBValue(a) - b) <= 3;
}

// A pixel of the image whose alpha is strictly between 0 and 255.
POINT FindPartlyTransparentPixel(Gdiplus::Bitmap& pixels) {
    // Scans row by row and takes the first pixel with alpha from 64 to 192. It returns (-1, -1)
    // when there is none.
    for (INT y = 0; y < static_cast<INT>(pixels.GetHeight()); ++y) {
        for (INT x = 0; x < static_cast<INT>(pixels.GetWidth()); ++x) {
            Gdiplus::Color c;
            pixels.GetPixel(x, y, &c);
            if (c.GetA() >= 64 && c.GetA() <= 192)
                return {x, y};
        }
    }
    return {-1, -1};
}

// Painted over a white window: the target keeps its place, takes the image's size, and
// shows the image with its alpha. A fully transparent pixel shows what lies beneath, an
// opaque one the image, and a partly transparent one the premultiplied colour: as it is
// on a display without a compositor, or blended over the white with one.
TEST_F(LayeredPainter, PaintMakesTheImageTheWindowsContentInPlace) {
    // The target grows to the image's 1334 by 725 from (120, 70), ending at 1454 and 795. Both lie
    // within this 1600 by 900 white window.
    TestWindow beneath(0, 0, 1600, 900);
    const POINT origin{120, 70};
    TestWindow target(origin.x, origin.y, 200, 100);
    CLayeredPngPainter painter;
    ASSERT_TRUE(painter.m_png.LoadFromResource(IDP_LOGIN_FRAME, ::GetModuleHandleW(nullptr)));
    painter.m_hTarget = target.Get();

    painter.Paint();

    EXPECT_TRUE(IsLayered(target.Get()));
    const RECT rc = WindowRect(target.Get());
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y);
    EXPECT_EQ(rc.right - rc.left, 1334);
    EXPECT_EQ(rc.bottom - rc.top, 725);

    std::unique_ptr<Gdiplus::Bitmap> pixels = StraightCopy(*painter.m_png.m_pImage);
    const POINT partial = FindPartlyTransparentPixel(*pixels);
    ASSERT_GE(partial.x, 0);
    Gdiplus::Color opaque;
    Gdiplus::Color clear;
    Gdiplus::Color part;
    // The pixel (667, 362) is about the centre of the 1334 by 725 image. The corner must be fully
    // transparent and the centre opaque.
    pixels->GetPixel(667, 362, &opaque);
    pixels->GetPixel(0, 0, &clear);
    pixels->GetPixel(partial.x, partial.y, &part);
    ASSERT_EQ(opaque.GetA(), 255);
    ASSERT_EQ(clear.GetA(), 0);

    auto onScreen = [&](POINT p) { return ScreenPixel({origin.x + p.x, origin.y + p.y}); };
    // Waits until the opaque pixel shows, because the screen may update only after messages are
    // handled. The later reads then happen once.
    EXPECT_TRUE(PumpUntil([&] {
        return Near(onScreen({667, 362}), opaque.GetR(), opaque.GetG(), opaque.GetB());
    }));
    EXPECT_TRUE(Near(onScreen({0, 0}), 255, 255, 255));

    // Premultiplied: with alpha 128 and red 200, 200 * 128 / 255 = 100. Blended over white, 255 -
    // 128 = 127 is added, giving 227.
    const int a = part.GetA();
    const int r = part.GetR() * a / 255;
    const int g = part.GetG() * a / 255;
    const int b = part.GetB() * a / 255;
    const COLORREF shown = onScreen(partial);
    EXPECT_TRUE(Near(shown, r, g, b) || Near(shown, r + 255 - a, g + 255 - a, b + 255 - a))
        << "pixel (" << partial.x << ", " << partial.y << ") of alpha " << a << " shows RGB("
        << int(GetRValue(shown)) << ", " << int(GetGValue(shown)) << ", " << int(GetBValue(shown))
        << ")";
}

TEST_F(LayeredPainter, PaintWithoutImageLeavesTheWindowAlone) {
    TestWindow target(40, 40, 200, 100);
    CLayeredPngPainter painter;
    painter.m_hTarget = target.Get();
    // With no image loaded, the window is neither made layered nor resized.
    painter.Paint();
    EXPECT_FALSE(IsLayered(target.Get()));
    const RECT rc = WindowRect(target.Get());
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_EQ(rc.bottom - rc.top, 100);
}

// A painter that outlived its window does nothing, and can still serve a new one.
TEST_F(LayeredPainter, PaintOnADestroyedWindowDoesNothing) {
    CLayeredPngPainter painter;
    // The later size check shows this image is 39 by 156.
    ASSERT_TRUE(painter.m_png.LoadFromResource(IDP_LOGIN_MINIMIZE, ::GetModuleHandleW(nullptr)));
    {
        TestWindow gone(40, 40, 200, 100);
        painter.m_hTarget = gone.Get();
    }
    // The block's end destroyed the window, so the handle is stale.
    ASSERT_FALSE(::IsWindow(painter.m_hTarget));
    painter.Paint();
    // The loaded image is kept, so the painter can serve the next window.
    EXPECT_NE(painter.m_png.m_pImage, nullptr);

    TestWindow next(60, 60, 200, 100);
    painter.m_hTarget = next.Get();
    painter.Paint();
    const RECT rc = WindowRect(next.Get());
    EXPECT_EQ(rc.right - rc.left, 39);
    EXPECT_EQ(rc.bottom - rc.top, 156);
}

} // namespace
