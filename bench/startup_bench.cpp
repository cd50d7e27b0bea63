// Start-up time and memory of the launcher beside its two floors, measured in the same
// run under the same system:
//  - bare_window: a bare program that puts one layered window of the frame's size on
//    the screen and paints it once;
//  - floor_window: the same plus OLE and one WebBrowser control in place in a child
//    window, the fixed cost of every program of the launcher's design.
// Each program's window is its top-level 1334 x 725 window with no owner (the launcher's
// frame; the login panel, as large and layered too, is owned by the frame and so never
// taken for it). Two moments are timed from CreateProcess: the paint, when that window
// turns layered (each program does that right before its one UpdateLayeredWindow), and
// the show, when it is layered and visible as well. Memory: the working set a second
// after the show, and its peak. (Wine reports no private-bytes figure for another
// process, so the working set stands in.) The runs are paired: each round starts the
// three programs one after another, and a ratio is the median of the rounds' ratios.
//
//   startup_bench.exe <Quillmoor.exe> <bare_window.exe> <floor_window.exe> [runs]
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>
#include <psapi.h>

namespace {

// The frame is found among the top-level windows of the program's first thread only,
// which makes them all. Every look the bench takes at a window is a round trip to the
// system that the program starting up may wait behind, so it takes as few as it can:
// not every window on the desktop each millisecond, and only the frame once found.
BOOL CALLBACK FindFrame(HWND hwnd, LPARAM lp) {
    if (::GetWindow(hwnd, GW_OWNER) || !(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        return TRUE;
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    if (rc.right - rc.left == 1334 && rc.bottom - rc.top == 725) {
        *reinterpret_cast<HWND*>(lp) = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Run {
    double paintMs = -1; // negative when the window never came
    double showMs = -1;
    double workingSetMb = 0;
    double peakMb = 0;
};

void ReadMemory(HANDLE process, Run* run) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (::GetProcessMemoryInfo(process, &counters, sizeof(counters))) {
        run->workingSetMb = static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
        run->peakMb = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    }
}

Run TimeStartUp(const std::wstring& exe) {
    LARGE_INTEGER freq;
    LARGE_INTEGER start;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&freq);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + exe + L"\"";
    ::QueryPerformanceCounter(&start);
    if (!::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &pi))
        return {};
    Run run;
    HWND frame = nullptr;
    for (;;) {
        if (!frame)
            ::EnumThreadWindows(pi.dwThreadId, FindFrame, reinterpret_cast<LPARAM>(&frame));
        ::QueryPerformanceCounter(&now);
        const double ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                          static_cast<double>(freq.QuadPart);
        if (frame && run.paintMs < 0)
            run.paintMs = ms;
        if (frame && ::IsWindowVisible(frame)) {
            run.showMs = ms;
            ::Sleep(1000); // let start-up's loose ends settle before reading memory
            ReadMemory(pi.hProcess, &run);
            break;
        }
        if (ms > 30000 || ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
            break;
        ::Sleep(1);
    }
    if (frame)
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One measure of every run of the three programs, and the per-round ratios.
struct Series {
    std::vector<double> launcher, bare, floor, toBare, toFloor;

    void Add(double a, double b, double c) {
        launcher.push_back(a);
        bare.push_back(b);
        floor.push_back(c);
        toBare.push_back(b > 0 ? a / b : 0);
        toFloor.push_back(c > 0 ? a / c : 0);
    }

    void Print(const wchar_t* title, const wchar_t* unit, const wchar_t* goal) const {
        std::wprintf(L"%ls\n", title);
        std::wprintf(L"  launcher              %8.1f %ls\n", Median(launcher), unit);
        std::wprintf(L"  bare window           %8.1f %ls\n", Median(bare), unit);
        std::wprintf(L"  bare + OLE + control  %8.1f %ls\n", Median(floor), unit);
        std::wprintf(L"  launcher / bare                     %6.2fx\n", Median(toBare));
        std::wprintf(L"  launcher / bare + OLE + control     %6.2fx (goal %ls)\n", Median(toFloor),
                     goal);
    }
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fwprintf(stderr, L"usage: startup_bench <Quillmoor.exe> <bare_window.exe> "
                              L"<floor_window.exe> [runs]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::max(1, _wtoi(argv[4])) : 7;
    Series paint;
    Series show;
    Series workingSet;
    Series peak;
    for (int i = 1; i <= 3; ++i) // warm the file cache and the system's own start-up
        TimeStartUp(argv[i]);
    for (int i = 0; i < runs; ++i) {
        const Run a = TimeStartUp(argv[1]);
        const Run b = TimeStartUp(argv[2]);
        const Run c = TimeStartUp(argv[3]);
        if (a.showMs < 0 || b.showMs < 0 || c.showMs < 0) {
            std::fwprintf(stderr, L"run %d: a window never appeared\n", i);
            return 1;
        }
        paint.Add(a.paintMs, b.paintMs, c.paintMs);
        show.Add(a.showMs, b.showMs, c.showMs);
        workingSet.Add(a.workingSetMb, b.workingSetMb, c.workingSetMb);
        peak.Add(a.peakMb, b.peakMb, c.peakMb);
    }
    std::wprintf(L"medians of %d paired runs; each ratio is the median of the runs' ratios\n",
                 runs);
    paint.Print(L"start-up to the frame's first layered paint", L"ms", L"1.20x");
    show.Print(L"start-up to the frame shown", L"ms", L"1.20x");
    workingSet.Print(L"working set a second after the show", L"MB", L"1.30x");
    peak.Print(L"peak working set", L"MB", L"reported");
    return 0;
}
