/*
 * Keeps one process-wide pointer to the most recently constructed application object and runs it.
 * AfxWinMain stores the instance handle and calls InitInstance. Only when InitInstance succeeds
 * does it pump messages until the loop ends; either way it returns ExitInstance's result. The Afx
 * lookups read that pointer and fall back to the module's own handle when it is null.
 */
#include "framework/CWinApp.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(const wchar_t*) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // The pointer is cleared only when it still names this object, so destroying an older object
    // does not erase a newer one.
    if (g_app == this)
        g_app = nullptr;
}

// Registers for restart after a crash or an update when asked to; the entry point is
// looked up at run time since older systems lack it.
BOOL CWinApp::InitInstance() {
    // Bit 0 of the flags asks for registration; it registers with an empty command line and no
    // restart flags.
    if (m_dwRestartManagerSupportFlags & 1) {
        using RegisterRestartFn = HRESULT(WINAPI*)(PCWSTR, DWORD);
        if (HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll")) {
            auto fn = reinterpret_cast<RegisterRestartFn>(
                reinterpret_cast<void*>(::GetProcAddress(kernel, "RegisterApplicationRestart")));
            if (fn)
                fn(L"", 0);
        }
    }
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    if (g_app && g_app->m_hInstance)
        return g_app->m_hInstance;
    return ::GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

int AfxWinMain(HINSTANCE instance) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    if (!app->InitInstance())
        return app->ExitInstance();
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, so the loop ends on either.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // For WM_QUIT, wParam holds the code given to PostQuitMessage.
    app->m_nExitCode = static_cast<int>(msg.wParam);
    return app->ExitInstance();
}
