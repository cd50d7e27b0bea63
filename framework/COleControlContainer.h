#pragma once
#include <windows.h>

class COleControlSite;
class CWnd;

// The ActiveX controls hosted in one window.
class COleControlContainer {
public:
    explicit COleControlContainer(CWnd* wnd);
    virtual ~COleControlContainer();
    COleControlContainer(const COleControlContainer&) = delete;
    COleControlContainer& operator=(const COleControlContainer&) = delete;

    COleControlSite* FindItem(UINT id) const;
    BOOL PreTranslateMessage(MSG* msg);

    CWnd* m_pWnd;
};
