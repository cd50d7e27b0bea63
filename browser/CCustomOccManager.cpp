#include "browser/CCustomOccManager.h"
#include <exdisp.h>
#include <new>

// Null when the site cannot be allocated: the control then gets the plain site.
COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* container) {
    return new (std::nothrow) CCustomControlSite(container);
}

// A WebBrowser does not always name its events interface (Wine's does not): it raises
// DWebBrowserEvents2.
IID CCustomOccManager::EventInterfaceOf(REFCLSID clsid) const {
    return ::IsEqualCLSID(clsid, CLSID_WebBrowser) ? DIID_DWebBrowserEvents2 : IID_NULL;
}
