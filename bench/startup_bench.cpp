// Start-up time: from CreateProcess to the moment the program's 1334 x 725 window turns
// layered (the launcher does that right before its one UpdateLayeredWindow), for the
// launcher and for a bare window program under the same system, median of several runs.
// Memory: each program's working set a second after that moment, and its peak. (Wine
// reports no private-bytes figure for another process, so the working set stands in.)
//
//   startup_bench.exe <Quillmoor.exe> <bare_window.exe> [runs]
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>
#include <psapi.h>

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindLayered(HWND hwnd, LPARAM lp) {
    auto* search = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid || !(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED))
        return TRUE;
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    if (rc.right - rc.left == 1334 && rc.bottom - rc.top == 725) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct Run {
    double ms = -1; // to the layered window; negative when it never came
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

Run TimeToLayeredWindow(const std::wstring& exe) {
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
    for (;;) {
        Search search{pi.dwProcessId, nullptr};
        ::EnumWindows(FindLayered, reinterpret_cast<LPARAM>(&search));
        ::QueryPerformanceCounter(&now);
        const double ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
                          static_cast<double>(freq.QuadPart);
        if (search.found) {
            run.ms = ms;
            ::Sleep(1000); // let start-up's loose ends settle before reading memory
            ReadMemory(pi.hProcess, &run);
            ::PostMessageW(search.found, WM_CLOSE, 0, 0);
            break;
        }
        if (ms > 30000 || ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
            break;
        ::Sleep(1);
    }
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

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_bench <Quillmoor.exe> <bare_window.exe> [runs]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 7;
    std::vector<double> launcher;
    std::vector<double> bare;
    std::vector<double> launcherSet, bareSet, launcherPeak, barePeak;
    TimeToLayeredWindow(argv[1]); // warm the file cache and the system's own start-up
    TimeToLayeredWindow(argv[2]);
    for (int i = 0; i < runs; ++i) {
        const Run a = TimeToLayeredWindow(argv[1]);
        const Run b = TimeToLayeredWindow(argv[2]);
        if (a.ms < 0 || b.ms < 0) {
            std::fwprintf(stderr, L"run %d: a window never appeared\n", i);
            return 1;
        }
        launcher.push_back(a.ms);
        bare.push_back(b.ms);
        launcherSet.push_back(a.workingSetMb);
        bareSet.push_back(b.workingSetMb);
        launcherPeak.push_back(a.peakMb);
        barePeak.push_back(b.peakMb);
    }
    const double a = Median(launcher);
    const double b = Median(bare);
    std::wprintf(L"start-up to first layered paint, median of %d runs\n", runs);
    std::wprintf(
        L"  launcher     %8.1f ms\n  bare window  %8.1f ms\n  ratio        %8.2fx (goal 1.30x)\n",
        a, b, b > 0 ? a / b : 0.0);
    std::wprintf(L"memory a second after that, median (working set / peak working set)\n");
    std::wprintf(L"  launcher     %8.1f MB / %6.1f MB\n  bare window  %8.1f MB / %6.1f MB\n",
                 Median(launcherSet), Median(launcherPeak), Median(bareSet), Median(barePeak));
    return 0;
}
