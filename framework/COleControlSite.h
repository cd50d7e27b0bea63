#pragma once
#include <windows.h>

class COleControlContainer;
class CWnd;

// Container side of one hosted ActiveX control.
class COleControlSite {
public:
    explicit COleControlSite(COleControlContainer* container);
    virtual ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    HWND GetWindowHandle() const { return m_hWnd; }
    virtual BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint);
    virtual BOOL ShowWindow(int cmdShow);
    virtual BOOL DestroyControl();

    COleControlContainer* m_pCtrlCont;
    HWND m_hWnd = nullptr;
    CWnd* m_pWndCtrl = nullptr; // the window object bound to this control, if any
    UINT m_nID = 0;
};
