#pragma once
#include "framework/DialogTemplate.h"
#include <guiddef.h>
#include <vector>

class COleControlContainer;
class COleControlSite;
class CWnd;

// Makes the containers and sites of the ActiveX controls in dialogs.
class COccManager {
public:
    virtual ~COccManager();
    // The site for a new control; null lets the container use a plain COleControlSite.
    virtual COleControlSite* CreateSite(COleControlContainer* container);
    // Creates the controls of a dialog's class-id items at their template places.
    virtual BOOL CreateDlgControls(CWnd* dialog, const std::vector<DialogControlItem>& items);
    // The events interface of a control of class `clsid` whose object does not name its
    // own; IID_NULL, the default, connects no events for it.
    virtual IID EventInterfaceOf(REFCLSID clsid) const;
};

// Installs the manager every later dialog uses; the framework keeps it for the process.
void AfxEnableControlContainer(COccManager* manager = nullptr);
COccManager* AfxGetOccManager();
