#pragma once
#include "framework/CWnd.h"
#include <oaidl.h>

// Stands for one hosted WebBrowser control, bound by DDX_Control to a dialog's item (or
// made by Create). Calls reach the control through its site.
class CWebBrowser2 : public CWnd {
public:
    ~CWebBrowser2() override;

    // Makes the control in `parent` by its class id; the class name is not used.
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id);

    void Navigate(const wchar_t* url, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                  VARIANT* headers);
    void Refresh();
};
