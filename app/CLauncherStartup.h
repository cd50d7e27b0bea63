#pragma once
#include "skin/CPngStripCache.h"
#include <windows.h>
#include <memory>

class CCustomOccManager;
class CImpIDispatch;
class CPngDecodeWorker;

// What the launcher starts before its first window, in this order: the common controls,
// OLE (the hosted browsers need a single-threaded apartment on this thread), the control
// container with the browsers' custom site, the external object the pages see, GDI+, and
// the cache that decodes each button strip once for all the windows made meanwhile (strips
// that `art` was asked for are taken from it: it must outlive this object). The
// application, the tests and the benchmarks all start this one way. As the object ends
// the strips and the external object go; GDI+ and OLE stay up until the process ends,
// since objects of theirs may be held that long.
class CLauncherStartup {
public:
    explicit CLauncherStartup(CPngDecodeWorker* art = nullptr);
    ~CLauncherStartup();
    CLauncherStartup(const CLauncherStartup&) = delete;
    CLauncherStartup& operator=(const CLauncherStartup&) = delete;

    CImpIDispatch* External() const { return m_external.get(); }
    ULONG_PTR GdiplusToken() const { return m_gdiplusToken; }

private:
    std::unique_ptr<CCustomOccManager> m_occManager;
    std::unique_ptr<CImpIDispatch> m_external;
    ULONG_PTR m_gdiplusToken = 0;
    CPngStripCache m_strips; // GDI+ images: GDI+ outlives it
};
