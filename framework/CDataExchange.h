#pragma once
#include <windows.h>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds a control object to the dialog's item with this id: subclasses an ordinary
// control, or attaches to the site of a hosted ActiveX control.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
