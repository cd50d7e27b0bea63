#pragma once
#include "browser/CCustomControlSite.h"
#include "framework/COccManager.h"

// Gives every control created in a dialog a CCustomControlSite.
class CCustomOccManager : public COccManager {
public:
    COleControlSite* CreateSite(COleControlContainer* container) override;
};
