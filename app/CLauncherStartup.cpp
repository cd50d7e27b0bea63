/*
 * Starts the common controls, OLE, the control container with its external object, GDI+ and the
 * strip cache in one fixed order; the destructor detaches only the external object and the
 * container.
 */
#include "app/CLauncherStartup.h"
#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "framework/COccManager.h"
#include <commctrl.h>
#include <gdiplus.h>
#include <ole2.h>

CLauncherStartup::CLauncherStartup(CPngDecodeWorker* art) {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&icc);
    ::OleInitialize(nullptr);

    m_occManager = std::make_unique<CCustomOccManager>();
    m_external = std::make_unique<CImpIDispatch>();
    CCustomControlSite::SetExternal(m_external.get());
    AfxEnableControlContainer(m_occManager.get());

    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);
    // Comes after GdiplusStartup, since the strips it takes are GDI+ images.
    m_strips.TakeDecodedFrom(art);
}

// The control container keeps the manager it was given: back to the framework's own
// before ours goes.
CLauncherStartup::~CLauncherStartup() {
    CCustomControlSite::SetExternal(nullptr);
    AfxEnableControlContainer(nullptr);
}
