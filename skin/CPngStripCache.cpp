#include "skin/CPngStripCache.h"
#include "skin/CPngDecodeWorker.h"
#include "skin/LoadPngImage.h"
#include <gdiplus.h>
#include <utility>

namespace {

// Only the user-interface thread makes buttons, so no lock.
CPngStripCache* g_current = nullptr;

// GDI+ reads the worker's premultiplied pixels where they are, so they live as long as
// the image over them.
struct DecodedStrip {
    explicit DecodedStrip(CPremultipliedBitmap decoded)
        : pixels(std::move(decoded)), image(pixels.Width(), pixels.Height(), pixels.Width() * 4,
                                            PixelFormat32bppPARGB, pixels.Bits()) {}
    CPremultipliedBitmap pixels;
    Gdiplus::Bitmap image;
};

std::shared_ptr<Gdiplus::Image> OverDecoded(CPremultipliedBitmap decoded) {
    if (!decoded)
        return nullptr;
    auto strip = std::make_shared<DecodedStrip>(std::move(decoded));
    if (strip->image.GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return std::shared_ptr<Gdiplus::Image>(strip, &strip->image);
}

} // namespace

CPngStripCache::CPngStripCache() : m_previous(g_current) {
    g_current = this;
}

CPngStripCache::~CPngStripCache() {
    g_current = m_previous;
}

CPngStripCache* CPngStripCache::Current() {
    return g_current;
}

std::shared_ptr<Gdiplus::Image> CPngStripCache::Get(HMODULE module, UINT id) {
    for (const Entry& entry : m_entries) {
        if (entry.module == module && entry.id == id)
            return entry.image;
    }
    std::shared_ptr<Gdiplus::Image> image;
    if (m_worker && m_worker->Module() == module)
        image = OverDecoded(m_worker->Take(id));
    // Not the worker's, or nothing it could decode: GDI+ decodes it here, as it would
    // without a worker, and an undecodable strip becomes the same empty image.
    if (!image)
        image = LoadPngImage(module, static_cast<WORD>(id));
    m_entries.push_back({module, id, image});
    return image;
}
