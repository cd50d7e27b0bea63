#pragma once
// What the floor programs share: a popup of the login frame's size that ends the program
// when closed, its one UpdateLayeredWindow, and the message loop. Plain Win32 on purpose:
// a floor carries nothing of the launcher. The popup goes through what the frame does, in
// the frame's order: made hidden, turned layered and painted once, then shown. (Made
// visible first, it would count as shown before its picture is even handed over, and the
// figure "shown" would leave out the layered update the frame's show includes.)
#include <windows.h>

namespace bare {

constexpr int kWidth = 1334;
constexpr int kHeight = 725;

inline LRESULT CALLBACK QuitOnClose(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
}

// Registers the class and makes one hidden popup of it, of the frame's size.
inline HWND CreatePopup(HINSTANCE instance, const wchar_t* className, const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = QuitOnClose;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, className, title, WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             instance, nullptr);
}

// The window becomes layered and gets one 32-bit picture, as the launcher's frame does.
inline void PaintLayeredOnce(HWND hwnd) {
    HDC screen = ::GetDC(hwnd);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = kWidth;
    bi.bmiHeader.biHeight = -kHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::SetWindowLongW(hwnd, GWL_EXSTYLE, ::GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    POINT origin{0, 0};
    SIZE size{kWidth, kHeight};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::UpdateLayeredWindow(hwnd, screen, &origin, &size, memory, &origin, 0, &blend, ULW_ALPHA);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(hwnd, screen);
}

inline void Show(HWND hwnd) {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
}

inline void RunMessageLoop() {
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
}

} // namespace bare
