#include "framework/CDataExchange.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/CWnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd)
        return;
    CWnd* dialog = dx->m_pDlgWnd;
    if (dialog->m_pCtrlCont) {
        if (COleControlSite* site = dialog->m_pCtrlCont->FindItem(static_cast<UINT>(id))) {
            control.AttachControlSite(site, site->GetWindowHandle());
            site->m_pWndCtrl = &control;
            return;
        }
    }
    control.SubclassWindow(dialog->GetDlgItem(id));
}
