// Cache purge cost: the cleaning dialog's worker over 20,000 small files in nested folders
// (half in the cookies folder, half in the temporary Internet files folder) and 2,000
// URL-cache entries, beside a plain DeleteFileW/RemoveDirectoryW walk and a plain
// URL-cache deletion loop over identical content in the same run (the floor); and the time
// from a cancel request (Esc) to the worker's completion message in the middle of a large
// purge. It prints, for the whole purge, its folder wipes and its URL-cache passes, the
// launcher's time, the floor's and their ratio: medians over the runs, the ratio the median
// of each run's pair.
//
//   purge_bench.exe --in-test-prefix [runs]
//
// The cookies and temporary Internet files folders are pointed at folders of the bench's
// own while it runs (WinINet keeps its own files where they were: it binds them when the
// process starts). The URL cache is the current user's and is emptied, so the bench runs
// only under Wine and only when told that the prefix is a test one.
#include "cache/CCleanCacheDlg.h"
#include "cache/UniqueUrlCacheFind.h"
#include "framework/Handles.h"
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr int kTopFolders = 50; // per purged folder; each holds files and a nested folder
constexpr int kFilesPerFolder = 100;
constexpr int kUrlEntries = 2000;
constexpr double kCancelAfterMs = 400;

double NowMs() {
    LARGE_INTEGER freq;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&freq);
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool RunningUnderWine() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

void MakeFile(const std::wstring& path) {
    UniqueKernelHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(file.Get(), "cached bytes", 12, &written, nullptr);
}

// kTopFolders folders, each with kFilesPerFolder files and a nested folder of as many.
int MakeTree(const std::wstring& root) {
    ::CreateDirectoryW(root.c_str(), nullptr);
    int files = 0;
    for (int f = 0; f < kTopFolders; ++f) {
        const std::wstring folder = root + L"\\F" + std::to_wstring(f);
        const std::wstring nested = folder + L"\\nested";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        ::CreateDirectoryW(nested.c_str(), nullptr);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            MakeFile(folder + L"\\item" + std::to_wstring(i) + L".dat");
            MakeFile(nested + L"\\item" + std::to_wstring(i) + L".dat");
            files += 2;
        }
    }
    return files;
}

void PlainWalk(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    UniqueFindHandle find(::FindFirstFileW((folder + L"\\*.*").c_str(), &entry));
    if (!find)
        return;
    do {
        if (!wcscmp(entry.cFileName, L".") || !wcscmp(entry.cFileName, L".."))
            continue;
        const std::wstring path = folder + L"\\" + entry.cFileName;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            PlainWalk(path);
            ::RemoveDirectoryW(path.c_str());
        } else {
            ::DeleteFileW(path.c_str());
        }
    } while (::FindNextFileW(find.Get(), &entry));
}

int CountUrlEntries() {
    std::vector<BYTE> buffer(64 * 1024);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    DWORD size = static_cast<DWORD>(buffer.size());
    UniqueUrlCacheFind find(::FindFirstUrlCacheEntryW(nullptr, entry, &size));
    int count = 0;
    if (find) {
        do {
            ++count;
            size = static_cast<DWORD>(buffer.size());
        } while (::FindNextUrlCacheEntryW(find.Get(), entry, &size));
    }
    return count;
}

// The count is checked: a run without its entries would measure nothing.
bool AddUrlEntries(int count) {
    const FILETIME never{};
    for (int i = 0; i < count; ++i) {
        const std::wstring url = L"http://purge-bench.invalid/page" + std::to_wstring(i);
        wchar_t file[MAX_PATH];
        if (!::CreateUrlCacheEntryW(url.c_str(), 0, L"htm", file, 0))
            continue;
        MakeFile(file);
        ::CommitUrlCacheEntryW(url.c_str(), file, never, never, NORMAL_CACHE_ENTRY, nullptr, 0,
                               nullptr, nullptr);
    }
    return CountUrlEntries() >= count;
}

// The plain way: one generous fixed buffer, every entry deleted.
void PlainUrlDelete() {
    std::vector<BYTE> buffer(64 * 1024);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    DWORD size = static_cast<DWORD>(buffer.size());
    UniqueUrlCacheFind find(::FindFirstUrlCacheEntryW(nullptr, entry, &size));
    if (!find)
        return;
    do {
        ::DeleteUrlCacheEntryW(entry->lpszSourceUrlName);
        size = static_cast<DWORD>(buffer.size());
    } while (::FindNextUrlCacheEntryW(find.Get(), entry, &size));
}

// The real dialog and worker, timed from the worker's start to the arrival of its report;
// with a cancel time, Esc is posted that long after the start.
class TimedCleanDlg : public CCleanCacheDlg {
public:
    explicit TimedCleanDlg(double cancelAfterMs) : m_cancelAfterMs(cancelAfterMs) {}
    double m_started = 0;
    double m_cancelled = 0;
    double m_done = 0;

    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_CLEAN_CACHE_DONE && msg->hwnd == m_hWnd)
            m_done = NowMs();
        return CCleanCacheDlg::PreTranslateMessage(msg);
    }

protected:
    BOOL OnInitDialog() override {
        m_started = NowMs();
        const BOOL result = CCleanCacheDlg::OnInitDialog();
        if (m_cancelAfterMs > 0) {
            s_pending = this;
            m_timer = ::SetTimer(nullptr, 0, static_cast<UINT>(m_cancelAfterMs), &OnCancelTimer);
        }
        return result;
    }

private:
    static void CALLBACK OnCancelTimer(HWND, UINT, UINT_PTR, DWORD) {
        TimedCleanDlg* dlg = s_pending;
        s_pending = nullptr;
        if (!dlg)
            return;
        ::KillTimer(nullptr, dlg->m_timer);
        if (dlg->m_done == 0) {
            dlg->m_cancelled = NowMs();
            ::PostMessageW(dlg->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        }
    }

    static TimedCleanDlg* s_pending;
    double m_cancelAfterMs;
    UINT_PTR m_timer = 0;
};

TimedCleanDlg* TimedCleanDlg::s_pending = nullptr;

template <class Work> double TimeOf(Work work) {
    const double start = NowMs();
    work();
    return NowMs() - start;
}

// The launcher's way and the floor, timed in pairs over identical content.
struct Pairs {
    std::vector<double> launcher;
    std::vector<double> floor;
    std::vector<double> ratio;

    // Prepares and times both sides, the floor's first when asked; false when a side could
    // not be prepared.
    template <class Prepare, class Time, class PreparePlain, class TimePlain>
    bool Add(bool plainFirst, Prepare prepare, Time time, PreparePlain preparePlain,
             TimePlain timePlain) {
        double ours = 0;
        double plain = 0;
        if (plainFirst) {
            if (!preparePlain())
                return false;
            plain = timePlain();
        }
        if (!prepare())
            return false;
        ours = time();
        if (!plainFirst) {
            if (!preparePlain())
                return false;
            plain = timePlain();
        }
        launcher.push_back(ours);
        floor.push_back(plain);
        ratio.push_back(ours / plain);
        return true;
    }

    void Print(const wchar_t* what, const wchar_t* goal) const {
        std::wprintf(L"  %-16ls %8.1f ms %8.1f ms   %5.2fx%ls\n", what, Median(launcher),
                     Median(floor), Median(ratio), goal);
    }
};

int Fail(const wchar_t* why) {
    std::fwprintf(stderr, L"%ls\n", why);
    return 1;
}

// Points one shell folder of the current user elsewhere until the object goes.
class ShellFolderRedirect {
public:
    ShellFolderRedirect(const wchar_t* name, const std::wstring& path) : m_name(name) {
        HKEY key = nullptr;
        ::RegOpenKeyExW(
            HKEY_CURRENT_USER,
            L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
            KEY_QUERY_VALUE | KEY_SET_VALUE, &key);
        m_key.reset(key);
        DWORD bytes = 0;
        m_had = ::RegQueryValueExW(key, name, nullptr, &m_type, nullptr, &bytes) == ERROR_SUCCESS;
        m_saved.resize(bytes);
        if (m_had)
            ::RegQueryValueExW(key, name, nullptr, &m_type, m_saved.data(), &bytes);
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                         static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    }
    ~ShellFolderRedirect() {
        if (m_had)
            ::RegSetValueExW(m_key.get(), m_name, 0, m_type, m_saved.data(),
                             static_cast<DWORD>(m_saved.size()));
        else
            ::RegDeleteValueW(m_key.get(), m_name);
    }
    ShellFolderRedirect(const ShellFolderRedirect&) = delete;
    ShellFolderRedirect& operator=(const ShellFolderRedirect&) = delete;

private:
    struct KeyCloser {
        void operator()(HKEY key) const { ::RegCloseKey(key); }
    };
    std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser> m_key;
    const wchar_t* m_name;
    bool m_had = false;
    DWORD m_type = REG_NONE;
    std::vector<BYTE> m_saved;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || wcscmp(argv[1], L"--in-test-prefix") != 0 || !RunningUnderWine()) {
        std::fwprintf(stderr, L"usage: purge_bench --in-test-prefix [runs]\n"
                              L"Purges this user's browser cache: only under Wine, in a test "
                              L"prefix.\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"purge-bench";
    const std::wstring cookies = root + L"\\cookies";
    const std::wstring cache = root + L"\\cache";
    const std::wstring plain = root + L"\\plain";
    for (const std::wstring& folder : {root, cookies, cache, plain})
        ::CreateDirectoryW(folder.c_str(), nullptr);
    {
        DWORD size = 0;
        const UniqueUrlCacheFind started(::FindFirstUrlCacheEntryW(nullptr, nullptr, &size));
    }
    const ShellFolderRedirect cookiesHere(L"Cookies", cookies);
    const ShellFolderRedirect cacheHere(L"Cache", cache);

    // Each run times the whole job through the dialog, then its two parts called directly
    // on the worker's own code, each beside the plain way over identical content. The two
    // sides of a pair take turns at going first, so that neither always finds the other's
    // leftovers (the machine may be shared: the ratios of pairs are the figures).
    Pairs job;
    Pairs folders;
    Pairs urls;
    int files = 0;
    for (int run = 0; run < runs; ++run) {
        const bool plainFirst = run % 2 == 1;
        const bool madeJob = job.Add(
            plainFirst,
            [&] {
                files = MakeTree(cookies + L"\\bench") + MakeTree(cache + L"\\bench");
                return AddUrlEntries(kUrlEntries);
            },
            [&] {
                TimedCleanDlg dlg(0);
                dlg.DoModal();
                return dlg.m_done - dlg.m_started;
            },
            [&] {
                MakeTree(plain + L"\\cookies");
                MakeTree(plain + L"\\cache");
                return AddUrlEntries(kUrlEntries);
            },
            [&] {
                return TimeOf([&] {
                    PlainUrlDelete();
                    PlainWalk(plain);
                });
            });
        if (!madeJob)
            return Fail(L"the URL-cache entries could not be made");

        CCleanCacheDlg parts;
        const auto makePlainTrees = [&] {
            MakeTree(plain + L"\\cookies");
            MakeTree(plain + L"\\cache");
            return true;
        };
        folders.Add(
            plainFirst, makePlainTrees,
            [&] { return TimeOf([&] { parts.DeleteFolderContents(plain.c_str()); }); },
            makePlainTrees, [&] { return TimeOf([&] { PlainWalk(plain); }); });

        const auto makeEntries = [] { return AddUrlEntries(kUrlEntries); };
        const bool madeUrls = urls.Add(
            plainFirst, makeEntries,
            [&] {
                return TimeOf([&] {
                    parts.DeleteUrlCacheEntries(1);
                    parts.DeleteUrlCacheEntries(0);
                });
            },
            makeEntries, [] { return TimeOf(PlainUrlDelete); });
        if (!madeUrls)
            return Fail(L"the URL-cache entries could not be made");

        std::wprintf(L"run %d (%ls first): job %7.1f / plain %7.1f ms (%.2fx)   "
                     L"folders %7.1f / %7.1f ms (%.2fx)   URL cache %7.1f / %7.1f ms (%.2fx)\n",
                     run + 1, plainFirst ? L"plain" : L"purge", job.launcher.back(),
                     job.floor.back(), job.ratio.back(), folders.launcher.back(),
                     folders.floor.back(), folders.ratio.back(), urls.launcher.back(),
                     urls.floor.back(), urls.ratio.back());
        std::fflush(stdout);
    }

    std::vector<double> latency;
    for (int run = 0; run < runs; ++run) {
        MakeTree(cookies + L"\\bench");
        MakeTree(cache + L"\\bench");
        TimedCleanDlg dlg(kCancelAfterMs);
        dlg.DoModal();
        if (dlg.m_cancelled == 0) {
            std::wprintf(L"cancel run %d: the purge ended before the cancel request\n", run + 1);
            continue;
        }
        latency.push_back(dlg.m_done - dlg.m_cancelled);
        std::wprintf(L"cancel run %d: Esc at %.0f ms into the purge, report %.2f ms later\n",
                     run + 1, dlg.m_cancelled - dlg.m_started, latency.back());
        PlainWalk(cookies);
        PlainWalk(cache);
    }
    PlainWalk(root);
    for (const std::wstring& folder : {cookies, cache, plain, root})
        ::RemoveDirectoryW(folder.c_str());

    std::wprintf(L"\n%d files in %d nested folders and %d URL-cache entries, median of %d runs\n",
                 files, 2 * 2 * kTopFolders, kUrlEntries, runs);
    std::wprintf(L"                      launcher      floor   ratio (median of the pairs)\n");
    job.Print(L"whole purge", L"   (goal 1.20x)");
    folders.Print(L"folders", L"");
    urls.Print(L"URL cache", L"");
    std::wprintf(L"  (floor: a plain FindFirstFileW + DeleteFileW/RemoveDirectoryW walk and one "
                 L"URL-cache listing that deletes every entry)\n");
    std::wprintf(L"  cancel request to report        %8.2f ms median, %.2f ms max (goal 50 ms)\n",
                 Median(latency),
                 latency.empty() ? 0.0 : *std::max_element(latency.begin(), latency.end()));
    return 0;
}
