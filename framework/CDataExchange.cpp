/*
 * Binds a control object to a dialog item, using a hosted ActiveX control's site before
 * subclassing an ordinary child window.
 */
#include "framework/CDataExchange.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include "framework/CWnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Once bound, later exchanges leave the object as it is.
    if (control.m_hWnd)
        return;
    CWnd* dialog = dx->m_pDlgWnd;
    if (COleControlContainer* container = dialog->GetControlContainer()) {
        if (COleControlSite* site = container->FindItem(static_cast<UINT>(id))) {
            control.AttachControlSite(site, site->GetWindowHandle());
            site->m_pWndCtrl = &control;
            return;
        }
    }
    control.SubclassWindow(dialog->GetDlgItem(id));
}
