#include "app/CLoginApp.h"

// The application object lives in the core library; naming it here links it in.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    theApp.m_hInstance = instance;
    return AfxWinMain(instance);
}
