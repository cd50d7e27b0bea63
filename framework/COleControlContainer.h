#pragma once
#include "framework/ComPtr.h"
#include <oleidl.h>
#include <memory>
#include <vector>

class COleControlSite;
class CWnd;

// The ActiveX controls hosted in one window. It owns their sites and ends every control
// when it goes (the window's WM_DESTROY).
class COleControlContainer {
public:
    explicit COleControlContainer(CWnd* wnd);
    virtual ~COleControlContainer();
    COleControlContainer(const COleControlContainer&) = delete;
    COleControlContainer& operator=(const COleControlContainer&) = delete;

    // A control of class `clsid` at `rect` (client pixels), with a site from the installed
    // manager; null when the control cannot be created.
    COleControlSite* CreateControl(REFCLSID clsid, UINT id, DWORD style, const RECT& rect);
    COleControlSite* FindItem(UINT id) const;
    // Ends one control and lets its site go.
    void DestroySite(COleControlSite* site);

    // Keys for the UI-active control's window go to that control first.
    BOOL PreTranslateMessage(MSG* msg);
    void SetActiveObject(IOleInPlaceActiveObject* object);

    CWnd* m_pWnd;

private:
    struct SiteRelease {
        void operator()(COleControlSite* site) const;
    };
    using SitePtr = std::unique_ptr<COleControlSite, SiteRelease>;

    std::vector<SitePtr> m_sites;
    ComPtr<IOleInPlaceActiveObject> m_pActiveObject;
};
