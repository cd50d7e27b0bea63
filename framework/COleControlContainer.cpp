#include "framework/COleControlContainer.h"

COleControlContainer::COleControlContainer(CWnd* wnd) : m_pWnd(wnd) {}

COleControlContainer::~COleControlContainer() = default;

COleControlSite* COleControlContainer::FindItem(UINT) const { return nullptr; }

BOOL COleControlContainer::PreTranslateMessage(MSG*) { return FALSE; }
