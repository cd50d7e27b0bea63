#include "skin/CPngStripCache.h"
#include "skin/LoadPngImage.h"
#include <gdiplus.h>

namespace {

// Only the user-interface thread makes buttons, so no lock.
CPngStripCache* g_current = nullptr;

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
    std::shared_ptr<Gdiplus::Image> image = LoadPngImage(module, static_cast<WORD>(id));
    m_entries.push_back({module, id, image});
    return image;
}
