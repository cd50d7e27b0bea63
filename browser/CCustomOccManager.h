#pragma once
#include "browser/CCustomControlSite.h"
#include "framework/COccManager.h"

// Gives every control created in a dialog a CCustomControlSite, and knows the WebBrowser's
// events interface.
class CCustomOccManager : public COccManager {
public:
    COleControlSite* CreateSite(COleControlContainer* container) override;
    IID EventInterfaceOf(REFCLSID clsid) const override;
};
