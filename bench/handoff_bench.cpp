// Hand-off latency: from the login browser's navigation to a marked address (the real
// control raises BeforeNavigate2 inside that call) to the moment the game window is
// shown, measured in-process over several rounds; each round goes back to server choice.
// The start is taken just before the navigation call, so the figure is an upper bound.
// The login page's own address is left unanswered; the control reports that and is idle.
// The floor, measured after each round: a plain popup of the game window's normal size
// made hidden and shown, which is the least a hand-off puts on the screen.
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
#include "skin/CPngDecodeWorker.h"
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

// Milliseconds to make a plain hidden popup and show it.
double OnePlainShow(double tick) {
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuillmoorHandOffFloor";
        return ::RegisterClassW(&wc);
    }();
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    ::QueryPerformanceCounter(&start);
    const UniqueWindow window(::CreateWindowExW(0, MAKEINTATOM(atom), L"Floor", WS_POPUP, 100, 100,
                                                1000, 700, nullptr, nullptr,
                                                ::GetModuleHandleW(nullptr), nullptr));
    ::ShowWindow(window.Get(), SW_SHOWNORMAL);
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) * tick;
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

struct Rounds {
    std::vector<double> handOff;
    std::vector<double> floor;
    std::vector<double> ratio;
};

// The rounds, on a login window made and ended here; empty when a round fails.
Rounds MeasureRounds(int rounds, double tick) {
    Rounds times;
    CLoginDlg login(theApp);
    theApp.SetLoginWindow(&login);
    if (login.Create(IDD_LOGIN_DIALOG) && login.m_pActiveDlg) {
        login.ShowWindow(SW_SHOW);
        Pump(500);
        for (int i = 0; i <= rounds; ++i) {
            const double ms = OneHandOff(login, tick);
            if (ms < 0) {
                std::fwprintf(stderr, L"round %d: no game window was shown\n", i);
                times = {};
                break;
            }
            Pump(200);
            theApp.ReturnToServerChoice();
            Pump(200);
            const double floor = OnePlainShow(tick);
            Pump(200);
            if (i > 0) { // the first round also does what a process does once (classes, images)
                times.handOff.push_back(ms);
                times.floor.push_back(floor);
                times.ratio.push_back(ms / floor);
            } else {
                std::wprintf(L"first hand-off          %8.2f ms\n", ms);
            }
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
    // The art the application decodes ahead, the game window's band among it, as it does.
    CPngDecodeWorker art(theApp.m_hInstance, CLoginApp::ArtDecodedAhead());
    const CLauncherStartup startup(&art);

    Rounds times;
    {
        const UniqueHook hook(
            ::SetWindowsHookExW(WH_CALLWNDPROC, WatchShow, nullptr, ::GetCurrentThreadId()));
        times = MeasureRounds(rounds, tick);
    }
    if (times.handOff.empty())
        return 1;

    for (std::vector<double>* v : {&times.handOff, &times.floor, &times.ratio})
        std::sort(v->begin(), v->end());
    const size_t middle = times.handOff.size() / 2;
    std::wprintf(L"hand-off, median of %d  %8.2f ms (min %.2f, max %.2f; goal under 50 ms)\n",
                 rounds, times.handOff[middle], times.handOff.front(), times.handOff.back());
    std::wprintf(L"floor: a plain window made and shown, median %8.2f ms\n", times.floor[middle]);
    std::wprintf(L"hand-off / floor, median of the rounds' ratios %6.2fx\n", times.ratio[middle]);
    return 0;
}
