#include "framework/COccManager.h"

namespace {
COccManager* g_occManager = nullptr;
}

COccManager::~COccManager() = default;

COleControlSite* COccManager::CreateSite(COleControlContainer*) { return nullptr; }

BOOL COccManager::CreateDlgControls(CWnd*, const std::vector<DialogControlItem>&) { return TRUE; }

void AfxEnableControlContainer(COccManager* manager) {
    static COccManager defaultManager;
    g_occManager = manager ? manager : &defaultManager;
}

COccManager* AfxGetOccManager() { return g_occManager; }
