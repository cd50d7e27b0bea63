#include "framework/COccManager.h"
#include "framework/COleControlContainer.h"
#include "framework/CWnd.h"

namespace {
COccManager* g_occManager = nullptr;
}

COccManager::~COccManager() = default;

COleControlSite* COccManager::CreateSite(COleControlContainer*) {
    return nullptr;
}

// Template rectangles are in dialog units of the dialog's font. A control that cannot be
// created is left out; the others are still made.
BOOL COccManager::CreateDlgControls(CWnd* dialog, const std::vector<DialogControlItem>& items) {
    if (!dialog || !dialog->m_hWnd)
        return FALSE;
    COleControlContainer& container = dialog->ControlContainer();
    BOOL all = TRUE;
    for (const DialogControlItem& item : items) {
        RECT rc = item.rcDialogUnits;
        ::MapDialogRect(dialog->m_hWnd, &rc);
        if (!container.CreateControl(item.clsid, item.id, item.style, rc))
            all = FALSE;
    }
    return all;
}

IID COccManager::EventInterfaceOf(REFCLSID) const {
    return IID_NULL;
}

void AfxEnableControlContainer(COccManager* manager) {
    static COccManager defaultManager;
    g_occManager = manager ? manager : &defaultManager;
}

COccManager* AfxGetOccManager() {
    return g_occManager;
}
