#pragma once
#include "framework/Handles.h"

// The layered-window entry points of User32, looked up at run time; either may be
// missing. One instance per process, made on first use and never destroyed.
class UpdateLayeredTool {
public:
    using UpdateLayeredWindowFn = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF,
                                                BLENDFUNCTION*, DWORD);
    using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

    virtual ~UpdateLayeredTool();
    UpdateLayeredTool(const UpdateLayeredTool&) = delete;
    UpdateLayeredTool& operator=(const UpdateLayeredTool&) = delete;

    // Null only when the instance cannot be allocated; the next call tries again.
    static UpdateLayeredTool* GetInstance();

    // Adds WS_EX_LAYERED to the window's extended style unless it is there already.
    static void MakeLayered(HWND hwnd);

    // SetLayeredWindowAttributes when it is available; false when it is not.
    bool SetAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) const;

    UniqueModule m_hUser32;
    UpdateLayeredWindowFn m_pfnUpdateLayeredWindow = nullptr;
    SetLayeredWindowAttributesFn m_pfnSetLayeredWindowAttributes = nullptr;

private:
    UpdateLayeredTool() = default;
};
