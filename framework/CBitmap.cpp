/*
 * Loads a bitmap from the application's resource module and reads its width and height back from
 * the GDI object.
 */
#include "framework/CBitmap.h"
#include "framework/CWinApp.h"

BOOL CBitmap::LoadBitmap(UINT id) {
    return Adopt(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

SIZE CBitmap::GetSize() const {
    BITMAP bm{};
    if (!GetSafeHandle() || !GetObject(sizeof(bm), &bm))
        return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}
