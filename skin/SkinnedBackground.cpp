/*
 * Helpers for the skinned dialogs: one stretches a bitmap over the client area during painting,
 * and the other fills a control's background with the dialog's pixels behind it.
 */
#include "skin/SkinnedBackground.h"
#include "framework/DeviceContexts.h"

void PaintStretchedBackground(CWnd& window, const CBitmap& bitmap) {
    CPaintDC dc(window.m_hWnd);
    CMemoryDC memory(dc.Get());
    memory.Select(bitmap.GetSafeHandle());
    const SIZE size = bitmap.GetSize();
    RECT rc;
    window.GetClientRect(&rc);
    ::StretchBlt(dc.Get(), 0, 0, rc.right - rc.left, rc.bottom - rc.top, memory.Get(), 0, 0,
                 size.cx, size.cy, SRCCOPY);
}

HBRUSH DrawControlOverBackground(CWnd& dialog, HDC dc, HWND control, COLORREF textColor) {
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    RECT rc;
    ::GetWindowRect(control, &rc);
    // The control's screen rectangle is moved into dialog client coordinates so that it picks the
    // matching pixels from the dialog's DC.
    dialog.ScreenToClient(&rc);
    CWindowDC dialogDc(dialog.m_hWnd, true);
    ::BitBlt(dc, 0, 0, rc.right - rc.left, rc.bottom - rc.top, dialogDc.Get(), rc.left, rc.top,
             SRCCOPY);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
