#include "browser/CCustomOccManager.h"
#include <new>

// Null when the site cannot be allocated: the control then gets the plain site.
COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* container) {
    return new (std::nothrow) CCustomControlSite(container);
}
