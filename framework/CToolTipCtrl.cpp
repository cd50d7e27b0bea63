/*
 * Creates a tooltip window owned by a given window and registers tools with it. A tool is either a
 * whole window, identified by its own handle, or a rectangle of a window under an id the caller
 * chooses.
 */
#include "framework/CToolTipCtrl.h"
#include "framework/CWinApp.h"
#include <commctrl.h>

BOOL CToolTipCtrl::Create(CWnd* owner, DWORD style) {
    HWND hwnd = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner->m_hWnd,
                                  nullptr, AfxGetInstanceHandle(), nullptr);
    return hwnd && SubclassWindow(hwnd);
}

BOOL CToolTipCtrl::AddTool(CWnd* tool, const wchar_t* text, const RECT* rect, UINT_PTR toolId) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // With a rectangle, the tool belongs to the given window under toolId. Without one, the tool
    // window's parent is the owner, and the tool's handle is its id.
    ti.hwnd = rect ? tool->m_hWnd : ::GetParent(tool->m_hWnd);
    ti.lpszText = const_cast<wchar_t*>(text);
    if (rect) {
        ti.uId = toolId;
        ti.rect = *rect;
    } else {
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}
