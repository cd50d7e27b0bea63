#include "skin/CLayeredPngPainter.h"
#include "framework/DeviceContexts.h"
#include "skin/CSelectObject.h"
#include "skin/UpdateLayeredTool.h"
#include <gdiplus.h>

namespace {

// A per-pixel-alpha update reads premultiplied BGRA, so the off-screen pixels must be
// 32 bits with room for alpha whatever the screen's depth: a bitmap compatible with a
// 24-bit display would drop the alpha GDI+ blends in. A DIB section starts zeroed (fully
// transparent), and GDI+ blending the image over it leaves exactly the premultiplied
// image.
HBITMAP CreateArgbBitmap(HDC dc, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

void CLayeredPngPainter::Paint() {
    if ((!m_bitmap && !m_png.m_pImage) || !::IsWindow(m_hTarget))
        return;

    // Locals in the order of making, so they are given back in reverse: the old bitmap
    // selected back, the bitmap drawn for a GDI+ image, the memory DC, the window DC.
    CWindowDC windowDc(m_hTarget, true);
    RECT rc;
    ::GetWindowRect(m_hTarget, &rc);
    POINT destination{rc.left, rc.top};
    UniqueMemoryDc memoryDc(::CreateCompatibleDC(windowDc.Get()));
    int width = m_bitmap.Width();
    int height = m_bitmap.Height();
    UniqueGdiObject drawn;
    if (!m_bitmap) {
        width = static_cast<int>(m_png.GetWidth());
        height = static_cast<int>(m_png.GetHeight());
        drawn.Reset(CreateArgbBitmap(windowDc.Get(), width, height));
    }
    CSelectObject selection(memoryDc.Get(), m_bitmap ? m_bitmap.Get() : drawn.Get());
    if (!m_bitmap) {
        Gdiplus::Graphics graphics(memoryDc.Get());
        const Gdiplus::Point corners[3] = {{0, 0}, {width, 0}, {0, height}};
        graphics.DrawImage(m_png.m_pImage.get(), corners, 3);
    }

    UpdateLayeredTool::MakeLayered(m_hTarget);

    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredTool* tool = UpdateLayeredTool::GetInstance();
    if (tool && tool->m_pfnUpdateLayeredWindow) {
        SIZE size{width, height};
        POINT source{0, 0};
        tool->m_pfnUpdateLayeredWindow(m_hTarget, windowDc.Get(), &destination, &size,
                                       memoryDc.Get(), &source, 0, &blend, ULW_ALPHA);
    }
}

void CLayeredPngPainter::Release() {
    m_bitmap = CPremultipliedBitmap();
    m_png.Empty();
}
