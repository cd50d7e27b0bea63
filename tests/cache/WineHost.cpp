/*
 * Helpers that detect Wine and reach through it to the Unix side. Wine's exports are looked up at
 * run time, so the program still loads elsewhere: there RunningUnderWine is false and
 * QuotedUnixPath returns empty. MakeUnixSymlink converts both paths, runs ln through
 * StartUnixCommand, then polls with WaitForPath until the link is visible.
 */
#include "tests/cache/WineHost.h"
#include "framework/Handles.h"

namespace {

using UnixFileNameFn = char*(CDECL*)(const wchar_t*);

// Only modules already loaded are searched, so a missing module or export gives null and nothing
// is loaded.
FARPROC WineExport(const wchar_t* module, const char* name) {
    HMODULE handle = ::GetModuleHandleW(module);
    return handle ? ::GetProcAddress(handle, name) : nullptr;
}

} // namespace

bool RunningUnderWine() {
    return WineExport(L"ntdll.dll", "wine_get_version") != nullptr;
}

// Started through Wine's start.exe: Wine's CreateProcessW, asked for a Unix program,
// resumes and closes a stray handle value of the caller's, which may be anyone's handle;
// that mishap then befalls start.exe, not this process.
bool StartUnixCommand(const std::wstring& commandLine) {
    wchar_t system[MAX_PATH];
    ::GetSystemDirectoryW(system, MAX_PATH);
    std::wstring cmd = std::wstring(system) + L"\\start.exe /unix " + commandLine;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &si, &pi))
        return false;
    UniqueKernelHandle process(pi.hProcess);
    UniqueKernelHandle thread(pi.hThread);
    // Success needs start.exe to exit within 30 seconds with code 0; the handles close on every
    // path.
    DWORD code = 1;
    return ::WaitForSingleObject(process.Get(), 30000) == WAIT_OBJECT_0 &&
           ::GetExitCodeProcess(process.Get(), &code) && code == 0;
}

bool WaitForPath(const std::wstring& path, bool exists, unsigned ms) {
    // The path is checked before the deadline is, so even with ms 0 it is looked at at least once;
    // after that it is polled every 10 ms.
    const ULONGLONG deadline = ::GetTickCount64() + ms;
    for (;;) {
        if ((::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) == exists)
            return true;
        if (::GetTickCount64() > deadline)
            return false;
        ::Sleep(10);
    }
}

std::wstring QuotedUnixPath(const std::wstring& path) {
    auto toUnix = reinterpret_cast<UnixFileNameFn>(
        reinterpret_cast<void*>(WineExport(L"kernel32.dll", "wine_get_unix_file_name")));
    char* unix = toUnix ? toUnix(path.c_str()) : nullptr;
    if (!unix)
        return {};
    std::wstring wide(static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, unix, -1, nullptr, 0)),
                      L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, unix, -1, wide.data(), static_cast<int>(wide.size()));
    ::HeapFree(::GetProcessHeap(), 0, unix);
    // The conversion length counts the terminating NUL, so the string is cut back to its
    // characters.
    wide.resize(wcslen(wide.c_str()));
    // A path holding a single quote cannot be wrapped in single quotes for the shell, so it is
    // refused like an unknown one.
    if (wide.empty() || wide.find(L'\'') != std::wstring::npos)
        return {};
    return L"'" + wide + L"'";
}

bool MakeUnixSymlink(const std::wstring& target, const std::wstring& link) {
    const std::wstring from = QuotedUnixPath(target);
    const std::wstring to = QuotedUnixPath(link);
    return !from.empty() && !to.empty() &&
           StartUnixCommand(L"/bin/sh -c \"ln -s " + from + L" " + to + L"\"") &&
           WaitForPath(link, true, 10000);
}
