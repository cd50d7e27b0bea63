// The yardstick for start-up: a bare Win32 program that opens one layered window of the
// login frame's size, puts a bitmap on it with UpdateLayeredWindow and shows it, nothing
// else.
#include "BareLayeredWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    HWND hwnd = bare::CreatePopup(instance, L"BareWindow", L"Bare");
    bare::PaintLayeredOnce(hwnd);
    bare::Show(hwnd);
    bare::RunMessageLoop();
    return 0;
}
