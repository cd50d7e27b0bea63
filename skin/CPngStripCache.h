#pragma once
#include <windows.h>
#include <memory>
#include <vector>

class CPngDecodeWorker;

namespace Gdiplus {
class Image;
}

// The button strips decoded so far, each decoded once and shared by every button that
// shows it: a window made anew (the game window, at each hand-off) finds its strips
// ready. The one cache is the current one while it lives; without one, each button
// decodes its own strip. The images are GDI+'s, so the cache must end before GDI+ does.
class CPngStripCache {
public:
    CPngStripCache();
    ~CPngStripCache();
    CPngStripCache(const CPngStripCache&) = delete;
    CPngStripCache& operator=(const CPngStripCache&) = delete;

    // The cache alive now, or null.
    static CPngStripCache* Current();

    // Strips `worker` was asked for are taken from it, decoded already, instead of being
    // decoded on this thread at first use. The worker must outlive the cache.
    void TakeDecodedFrom(CPngDecodeWorker* worker) { m_worker = worker; }

    // Strip `id` (type "PNG") of `module`, decoded on first use. Null when the resource
    // is missing; a strip that does not decode is an image of 0 x 0, as LoadPngImage
    // gives it, and is not decoded again either.
    std::shared_ptr<Gdiplus::Image> Get(HMODULE module, UINT id);

private:
    struct Entry {
        HMODULE module;
        UINT id;
        std::shared_ptr<Gdiplus::Image> image;
    };
    std::vector<Entry> m_entries;
    CPngStripCache* m_previous;
    CPngDecodeWorker* m_worker = nullptr;
};
