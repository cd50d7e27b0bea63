#pragma once
#include "framework/CWnd.h"

class CButton : public CWnd {
public:
    // Called for an owner-drawn button when its parent gets WM_DRAWITEM for it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
