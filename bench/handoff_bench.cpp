// Hand-off latency: from the login browser's navigation to a marked address (the real
// control raises BeforeNavigate2 inside that call) to the moment the game window is
// shown, measured in-process over several rounds; each round goes back to server choice.
// The start is taken just before the navigation call, so the figure is an upper bound.
// The login page's own address is left unanswered; the control reports that and is idle.
//
//   handoff_bench.exe [rounds]
#include "app/CLauncherStartup.h"
#include "app/CLoginApp.h"
#include "framework/CVariant.h"
#include "framework/Handles.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "login/CLoginDlg.h"
#include "login/GameAddress.h"
#include "res/resource.h"
#include "tests/support/LoginPanelTestAccess.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

LARGE_INTEGER g_shown{};

// The game window turns visible inside the hand-off, before the navigation call returns.
LRESULT CALLBACK WatchShow(int code, WPARAM wp, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && !g_shown.QuadPart &&
        theApp.m_pGameWindow && call->hwnd == theApp.m_pGameWindow->m_hWnd)
        ::QueryPerformanceCounter(&g_shown);
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

void Pump(DWORD ms) {
    const ULONGLONG end = ::GetTickCount64() + ms;
    MSG msg;
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Milliseconds from the navigation call to the game window shown; negative on failure.
double OneHandOff(CLoginDlg& login, double tick) {
    g_shown.QuadPart = 0;
    LARGE_INTEGER start;
    CVariant empty;
    ::QueryPerformanceCounter(&start);
    Inside(login.m_pActiveDlg)
        .m_browser.Navigate(L"http://127.0.0.1:9/game.html?server=1&client=1", empty.Get(),
                            empty.Get(), empty.Get(), empty.Get());
    // Wine raises the event inside the call once the control is idle; should it come from
    // the queue instead, the wait for it counts too.
    const ULONGLONG deadline = ::GetTickCount64() + 5000;
    while (!g_shown.QuadPart && ::GetTickCount64() < deadline)
        Pump(1);
    if (!g_shown.QuadPart)
        return -1;
    return static_cast<double>(g_shown.QuadPart - start.QuadPart) * tick;
}

// The rounds, on a login window made and ended here; empty when a round fails.
std::vector<double> MeasureRounds(int rounds, double tick) {
    std::vector<double> times;
    CLoginDlg login(theApp);
    theApp.SetLoginWindow(&login);
    if (login.Create(IDD_LOGIN_DIALOG) && login.m_pActiveDlg) {
        login.ShowWindow(SW_SHOW);
        Pump(500);
        for (int i = 0; i <= rounds; ++i) {
            const double ms = OneHandOff(login, tick);
            if (ms < 0) {
                std::fwprintf(stderr, L"round %d: no game window was shown\n", i);
                times.clear();
                break;
            }
            if (i > 0) // the first round also loads the game window's artwork and classes
                times.push_back(ms);
            else
                std::wprintf(L"first hand-off          %8.2f ms\n", ms);
            Pump(200);
            theApp.ReturnToServerChoice();
            Pump(200);
        }
    } else {
        std::fwprintf(stderr, L"the login window could not be made\n");
    }
    theApp.DestroyGameWindow();
    login.DestroyWindow();
    login.m_pActiveDlg.reset();
    theApp.SetLoginWindow(nullptr);
    return times;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int rounds = argc > 1 ? std::max(1, _wtoi(argv[1])) : 7;
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    const double tick = 1000.0 / static_cast<double>(freq.QuadPart);

    theApp.m_hInstance = ::GetModuleHandleW(nullptr);
    const CLauncherStartup startup;

    std::vector<double> times;
    {
        const UniqueHook hook(
            ::SetWindowsHookExW(WH_CALLWNDPROC, WatchShow, nullptr, ::GetCurrentThreadId()));
        times = MeasureRounds(rounds, tick);
    }
    if (times.empty())
        return 1;

    std::sort(times.begin(), times.end());
    std::wprintf(L"hand-off, median of %d  %8.2f ms (min %.2f, max %.2f; goal under 50 ms)\n",
                 rounds, times[times.size() / 2], times.front(), times.back());
    return 0;
}
