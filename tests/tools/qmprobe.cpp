// qmprobe: a console tool that the whole-program tests run under Wine next to the
// launcher, to read and poke its windows from the Windows side.
//
// Output is UTF-8, one line per item, tab-separated key=value fields, with the
// title last. Exit code: 0 done, 1 nothing matched or the call failed, 2 usage.

#include "tests/tools/CProbeArgs.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

namespace {

// Exit codes shared by every command; wmain prints kUsageText to stderr whenever the result is
// kUsage, so a bad argument caught deep inside a command also shows the usage.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

using HandleOwner = std::unique_ptr<std::remove_pointer_t<HANDLE>, decltype(&CloseHandle)>;
using WindowOwner = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>;

const wchar_t kUsageText[] =
    L"usage: qmprobe COMMAND ...\n"
    L"  screen                              screen size\n"
    L"  workarea                            work area rectangle\n"
    L"  foreground                          the foreground window\n"
    L"  find [--title T] [--class C]        top-level windows matching exactly\n"
    L"  windows [--pid N] [--exe NAME]      top-level windows, hidden ones too\n"
    L"  children HWND                       child windows with control ids\n"
    L"  close HWND                          post WM_CLOSE\n"
    L"  show HWND CMD                       ShowWindow (hide, show, minimize, ...)\n"
    L"  post HWND MSG [WPARAM [LPARAM]]     PostMessage\n"
    L"  answer HWND [--wait MS]             wait until the window's thread takes a message\n"
    L"  hotkey KEY [--mods M] [--wait MS]   register KEY, optionally wait for it\n"
    L"  tray [--wait MS]                    add a notification icon for a while\n";

// Converts the line to UTF-8 in two passes: the first call only measures the byte count, the
// second fills a buffer of exactly that size. The text always ends in a newline, so the size is
// never zero.
void PrintLine(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // The tests read lines as they come, e.g. while a hot key wait is running.
    std::fflush(stdout);
}

// Lowercase hex with a 0x prefix, e.g. 255 gives "0xff"; 32 characters fit the longest 64-bit
// value, which needs 18 plus the terminator.
std::wstring Hex(unsigned long long value) {
    wchar_t buffer[32];
    swprintf(buffer, 32, L"0x%llx", value);
    return buffer;
}

// Tabs and line breaks would break the line format; titles never need them.
std::wstring Flatten(std::wstring text) {
    for (wchar_t& c : text) {
        if (c == L'\t' || c == L'\r' || c == L'\n') {
            c = L' ';
        }
    }
    return text;
}

// Builds one tab-separated line with fields in a fixed order. Return values of the Win32 calls are
// not checked, so a call that fills nothing leaves its zeroed or empty buffer to be printed.
std::wstring DescribeWindow(HWND hwnd) {
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t className[256] = L"";
    GetClassNameW(hwnd, className, 256);
    // InternalGetWindowText reads the stored title without sending WM_GETTEXT,
    // so a launcher that hangs cannot hang the probe too.
    wchar_t title[512] = L"";
    InternalGetWindowText(hwnd, title, 512);
    // Kept in a variable because it is both printed and tested for WS_EX_LAYERED below.
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);

    std::wstring line = L"hwnd=" + Hex(reinterpret_cast<UINT_PTR>(hwnd));
    line += L"\tpid=" + std::to_wstring(pid);
    line += L"\towner=" + Hex(reinterpret_cast<UINT_PTR>(GetWindow(hwnd, GW_OWNER)));
    line += L"\tid=" + std::to_wstring(GetDlgCtrlID(hwnd));
    line += L"\tvisible=" + std::to_wstring(IsWindowVisible(hwnd) ? 1 : 0);
    // The cast to DWORD trims sign extension on 64-bit builds: a style with WS_POPUP (0x80000000)
    // prints as 0x80000000 rather than 0xffffffff80000000.
    line += L"\tstyle=" + Hex(static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)));
    line += L"\texstyle=" + Hex(static_cast<DWORD>(exStyle));
    line += L"\trect=" + std::to_wstring(rc.left) + L"," + std::to_wstring(rc.top) + L"," +
            std::to_wstring(rc.right) + L"," + std::to_wstring(rc.bottom);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    // Only layered windows carry these attributes, and each of colorkey and alpha is printed only
    // when its LWA flag is set, so a missing field means the attribute is not in use.
    if ((exStyle & WS_EX_LAYERED) && GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags)) {
        if (flags & LWA_COLORKEY) {
            line += L"\tcolorkey=" + Hex(key);
        }
        if (flags & LWA_ALPHA) {
            line += L"\talpha=" + std::to_wstring(alpha);
        }
    }
    line += L"\tclass=" + Flatten(className);
    line += L"\ttitle=" + Flatten(title);
    return line;
}

// Shared by EnumWindows and EnumChildWindows: the LPARAM carries a pointer to the caller's vector,
// and returning TRUE keeps the enumeration going to the end.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// Handles are collected first and described afterwards, so the enumeration callback does no
// formatting or output.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Prints every top-level window the predicate accepts and returns kOk only if at least one line
// was printed.
int PrintMatching(const std::function<bool(HWND)>& match) {
    int count = 0;
    for (HWND hwnd : TopLevelWindows()) {
        if (match(hwnd)) {
            PrintLine(DescribeWindow(hwnd));
            ++count;
        }
    }
    return count > 0 ? kOk : kFailed;
}

// Finds every running process whose executable file name equals exeName, ignoring case. If the
// snapshot cannot be taken the set is empty, which a caller sees as no match.
std::set<DWORD> ProcessesNamed(const std::wstring& exeName) {
    std::set<DWORD> pids;
    HANDLE raw = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (raw == INVALID_HANDLE_VALUE) {
        return pids;
    }
    const HandleOwner snapshot(raw, &CloseHandle);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    // Process32FirstW needs dwSize set beforehand, which the lines above do; the snapshot handle
    // is closed by its owner on every return path.
    for (BOOL more = Process32FirstW(raw, &entry); more; more = Process32NextW(raw, &entry)) {
        if (lstrcmpiW(entry.szExeFile, exeName.c_str()) == 0) {
            pids.insert(entry.th32ProcessID);
        }
    }
    return pids;
}

// Windows must already exist: a stale handle from an earlier line is a failure,
// not something to post into the void.
std::optional<HWND> WindowArg(const CProbeArgs& args, size_t index) {
    // A missing or unparsable argument gives nullopt, which every caller turns into kUsage; the
    // number is converted to a handle without any check here.
    if (args.PositionalCount() <= index) {
        return std::nullopt;
    }
    const auto value = CProbeArgs::ParseNumber(args.Positional(index));
    if (!value) {
        return std::nullopt;
    }
    return reinterpret_cast<HWND>(static_cast<UINT_PTR>(*value));
}

// Without --wait it returns 0 and leaves *bValid untouched, so callers start with it set to true.
// Values at or above INFINITE are rejected so that every wait is finite; for example, 4294967295
// is a usage error.
DWORD WaitArg(const CProbeArgs& args, bool* bValid) {
    const auto text = args.Option(L"--wait");
    if (!text) {
        return 0;
    }
    const auto ms = CProbeArgs::ParseNumber(*text);
    *bValid = ms && *ms < INFINITE;
    return *bValid ? static_cast<DWORD>(*ms) : 0;
}

// Pumps this thread's messages until done() says so or the time is up.
bool PumpUntil(DWORD timeoutMs, const std::function<bool(const MSG&)>& done) {
    // The deadline is fixed once and the remaining time is worked out again on each pass, so the
    // total wait stays timeoutMs however often messages arrive. With a timeout of 0 it drains the
    // queued messages once and returns false.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The predicate sees each message before it is dispatched, and a message it accepts is
            // not dispatched.
            if (done(msg)) {
                return true;
            }
            DispatchMessageW(&msg);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                  QS_ALLINPUT);
    }
}

// Size of the primary screen in pixels; wmain makes the process DPI aware first.
int CmdScreen() {
    PrintLine(L"width=" + std::to_wstring(GetSystemMetrics(SM_CXSCREEN)) + L"\theight=" +
              std::to_wstring(GetSystemMetrics(SM_CYSCREEN)));
    return kOk;
}

int CmdWorkArea() {
    RECT rc{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0)) {
        return kFailed;
    }
    PrintLine(L"left=" + std::to_wstring(rc.left) + L"\ttop=" + std::to_wstring(rc.top) +
              L"\tright=" + std::to_wstring(rc.right) + L"\tbottom=" + std::to_wstring(rc.bottom));
    return kOk;
}

// The foreground window of the desktop the launcher runs on; nothing when none is.
int CmdForeground() {
    HWND hwnd = GetForegroundWindow();
    if (!hwnd) {
        return kFailed;
    }
    PrintLine(DescribeWindow(hwnd));
    return kOk;
}

// When both options are given, both must match. The comparison is exact and case-sensitive, and
// the buffer holds at most 511 characters, so a longer title never equals --title.
int CmdFind(const CProbeArgs& args) {
    const auto title = args.Option(L"--title");
    const auto className = args.Option(L"--class");
    if (!title && !className) {
        return kUsage;
    }
    return PrintMatching([&](HWND hwnd) {
        wchar_t buffer[512] = L"";
        if (className) {
            GetClassNameW(hwnd, buffer, 512);
            if (*className != buffer) {
                return false;
            }
        }
        if (title) {
            InternalGetWindowText(hwnd, buffer, 512);
            if (*title != buffer) {
                return false;
            }
        }
        return true;
    });
}

// Without filters it lists every top-level window. --pid and --exe add up: a window matches if its
// process is either one.
int CmdWindows(const CProbeArgs& args) {
    std::set<DWORD> pids;
    const auto pidText = args.Option(L"--pid");
    const auto exe = args.Option(L"--exe");
    if (pidText) {
        const auto pid = CProbeArgs::ParseNumber(*pidText);
        if (!pid) {
            return kUsage;
        }
        pids.insert(static_cast<DWORD>(*pid));
    }
    if (exe) {
        pids.merge(ProcessesNamed(*exe));
    }
    // The flag separates "no filter" from an empty set: an --exe that names no running process
    // leaves the set empty, so nothing matches and the result is kFailed.
    const bool bFilter = pidText || exe;
    return PrintMatching([&](HWND hwnd) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        return !bFilter || pids.count(pid) != 0;
    });
}

int CmdChildren(const CProbeArgs& args) {
    const auto parent = WindowArg(args, 0);
    if (!parent) {
        return kUsage;
    }
    if (!IsWindow(*parent)) {
        return kFailed;
    }
    std::vector<HWND> children;
    // EnumChildWindows also reaches descendants of children. Unlike PrintMatching, finding no
    // children still returns kOk.
    EnumChildWindows(*parent, CollectWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        PrintLine(DescribeWindow(child));
    }
    return kOk;
}

int CmdPost(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // PostMessageW queues the message and returns without waiting for the window to handle it.
    return IsWindow(hwnd) && PostMessageW(hwnd, message, wParam, lParam) ? kOk : kFailed;
}

int CmdPostArgs(const CProbeArgs& args) {
    const auto hwnd = WindowArg(args, 0);
    // Positionals are HWND MSG [WPARAM [LPARAM]], so between 2 and 4 are allowed.
    if (!hwnd || args.PositionalCount() < 2 || args.PositionalCount() > 4) {
        return kUsage;
    }
    unsigned long long values[3] = {0, 0, 0};
    // Positional 1 fills the message, 2 fills wParam and 3 fills lParam; any that are missing stay
    // 0.
    for (size_t i = 1; i < args.PositionalCount(); ++i) {
        const auto value = CProbeArgs::ParseNumber(args.Positional(i));
        if (!value) {
            return kUsage;
        }
        values[i - 1] = *value;
    }
    // The message must fit a 32-bit UINT; for example, 0x100000000 is a usage error.
    if (values[0] > 0xFFFFFFFFULL) {
        return kUsage;
    }
    return CmdPost(*hwnd, static_cast<UINT>(values[0]), static_cast<WPARAM>(values[1]),
                   static_cast<LPARAM>(values[2]));
}

// Sends an empty message and waits for the window's thread to take it: that thread is
// back in its message loop, done with whatever it was doing (Wine on a display without a
// window manager, for one, holds a thread for seconds while it hides a window).
int CmdAnswer(const CProbeArgs& args) {
    const auto hwnd = WindowArg(args, 0);
    bool bWaitValid = true;
    // The default is 30000 ms. WaitArg is called only when --wait is present because it returns 0
    // without one.
    const DWORD waitMs = args.Option(L"--wait") ? WaitArg(args, &bWaitValid) : 30000;
    if (!hwnd || args.PositionalCount() != 1 || !bWaitValid) {
        return kUsage;
    }
    DWORD_PTR result = 0;
    // Both a window that no longer exists and a thread that does not take the message within the
    // timeout print answered=0.
    const bool bAnswered = IsWindow(*hwnd) && SendMessageTimeoutW(*hwnd, WM_NULL, 0, 0, SMTO_NORMAL,
                                                                  waitMs, &result) != 0;
    PrintLine(L"answered=" + std::to_wstring(bAnswered ? 1 : 0));
    return bAnswered ? kOk : kFailed;
}

int CmdShow(const CProbeArgs& args) {
    const auto hwnd = WindowArg(args, 0);
    const auto command = args.PositionalCount() == 2
                             ? CProbeArgs::ParseShowCommand(args.Positional(1))
                             : std::nullopt;
    if (!hwnd || !command) {
        return kUsage;
    }
    if (!IsWindow(*hwnd)) {
        return kFailed;
    }
    // ShowWindow returns the window's earlier visibility, not success, so once the window exists
    // the command always returns kOk.
    const BOOL bWasVisible = ShowWindow(*hwnd, *command);
    PrintLine(L"wasvisible=" + std::to_wstring(bWasVisible ? 1 : 0));
    return kOk;
}

// Registers the key for this thread. Wine hands WM_HOTKEY out only while one of
// its windows has the X input focus, so a waiting caller focuses one first.
int CmdHotKey(const CProbeArgs& args) {
    const auto key = args.PositionalCount() == 1 ? CProbeArgs::ParseVirtualKey(args.Positional(0))
                                                 : std::nullopt;
    // Modifiers default to "none". MOD_NOREPEAT makes a held key produce only one WM_HOTKEY.
    const auto mods = CProbeArgs::ParseModifiers(args.Option(L"--mods").value_or(L"none"));
    bool bWaitValid = true;
    const DWORD waitMs = WaitArg(args, &bWaitValid);
    if (!key || !mods || !bWaitValid) {
        return kUsage;
    }
    constexpr int kHotKeyId = 1;
    // With a null window, WM_HOTKEY is posted to this thread's queue, where PumpUntil picks it up.
    // Without --wait the key is registered and at once unregistered, so registered=1 or 0 alone
    // tells whether the key could be taken.
    if (!RegisterHotKey(nullptr, kHotKeyId, *mods | MOD_NOREPEAT, *key)) {
        PrintLine(L"registered=0\terror=" + std::to_wstring(GetLastError()));
        return kFailed;
    }
    PrintLine(L"registered=1");
    // Starts true so that a run without --wait returns kOk after a successful registration.
    bool bPressed = true;
    if (args.Option(L"--wait")) {
        bPressed = PumpUntil(waitMs, [](const MSG& msg) {
            return msg.message == WM_HOTKEY && msg.wParam == kHotKeyId;
        });
        PrintLine(L"pressed=" + std::to_wstring(bPressed ? 1 : 0));
    }
    UnregisterHotKey(nullptr, kHotKeyId);
    return bPressed ? kOk : kFailed;
}

// A message in the WM_APP range, which the shell sends to the owner window for icon events.
constexpr UINT kTrayCallback = WM_APP + 1;

// Reports the icon's callbacks (mouse messages in the low word of lParam) so a
// test can tell that a click on the icon reached the owner.
LRESULT CALLBACK TrayOwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kTrayCallback) {
        // For example, releasing the left button on the icon prints event=0x202 (WM_LBUTTONUP).
        PrintLine(L"event=" + Hex(LOWORD(lParam)));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Adds an icon owned by a hidden window of ours and keeps it for --wait ms.
int CmdTray(const CProbeArgs& args) {
    bool bWaitValid = true;
    const DWORD waitMs = WaitArg(args, &bWaitValid);
    if (!bWaitValid) {
        return kUsage;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = TrayOwnerProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QmProbeTrayOwner";
    // The result is ignored; if the class is not registered, CreateWindowExW fails and the command
    // returns kFailed.
    RegisterClassW(&windowClass);
    // No WS_VISIBLE, so the window stays hidden. Its owner destroys it on return, which comes
    // after the icon is deleted below.
    const WindowOwner owner(CreateWindowExW(0, windowClass.lpszClassName, L"qmprobe tray owner",
                                            WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                            windowClass.hInstance, nullptr),
                            &DestroyWindow);
    if (!owner) {
        return kFailed;
    }
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner.get();
    // The icon is identified by hWnd together with uID, so the same data also serves NIM_DELETE.
    data.uID = 1;
    data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    data.uCallbackMessage = kTrayCallback;
    data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512)); // IDI_APPLICATION
    lstrcpynW(data.szTip, L"qmprobe", ARRAYSIZE(data.szTip));
    const BOOL bAdded = Shell_NotifyIconW(NIM_ADD, &data);
    PrintLine(L"added=" + std::to_wstring(bAdded ? 1 : 0));
    if (bAdded) {
        // A predicate that never accepts runs the full wait while dispatching messages, so
        // TrayOwnerProc reports clicks as they come. Without --wait, waitMs is 0 and the icon is
        // removed almost at once.
        PumpUntil(waitMs, [](const MSG&) { return false; });
        Shell_NotifyIconW(NIM_DELETE, &data);
    }
    return bAdded ? kOk : kFailed;
}

// Maps the command word to its handler; an unknown word gives kUsage. close is handled inline as a
// WM_CLOSE post with exactly one positional.
int Run(const CProbeArgs& args) {
    const std::wstring& command = args.Command();
    if (command == L"screen") {
        return CmdScreen();
    }
    if (command == L"workarea") {
        return CmdWorkArea();
    }
    if (command == L"foreground") {
        return CmdForeground();
    }
    if (command == L"find") {
        return CmdFind(args);
    }
    if (command == L"windows") {
        return CmdWindows(args);
    }
    if (command == L"children") {
        return CmdChildren(args);
    }
    if (command == L"close") {
        const auto hwnd = WindowArg(args, 0);
        return hwnd && args.PositionalCount() == 1 ? CmdPost(*hwnd, WM_CLOSE, 0, 0) : kUsage;
    }
    if (command == L"show") {
        return CmdShow(args);
    }
    if (command == L"answer") {
        return CmdAnswer(args);
    }
    if (command == L"post") {
        return CmdPostArgs(args);
    }
    if (command == L"hotkey") {
        return CmdHotKey(args);
    }
    if (command == L"tray") {
        return CmdTray(args);
    }
    return kUsage;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Binary mode keeps the C runtime from turning PrintLine's "\n" into "\r\n", so the UTF-8
    // bytes go out unchanged.
    _setmode(_fileno(stdout), _O_BINARY);
    // Physical pixels, as the launcher itself sees them.
    SetProcessDPIAware();
    // Skips argv[0], the program name; arguments that CProbeArgs finds invalid give kUsage without
    // running any command.
    const CProbeArgs args(std::vector<std::wstring>(argv + 1, argv + argc));
    const int result = args.IsValid() ? Run(args) : kUsage;
    if (result == kUsage) {
        std::fputws(kUsageText, stderr);
    }
    return result;
}
