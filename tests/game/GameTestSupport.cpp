#include "tests/game/GameTestSupport.h"
#include "app/CLauncherStartup.h"
#include "app/CLoginApp.h"
#include "framework/CWnd.h"
#include "framework/Handles.h"
#include "game/CGameDialog.h"
#include "login/GameAddress.h"
#include "skin/CConfirmDlg.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <shellapi.h>
#include <cwchar>

namespace {

// The test display has no window manager, and Wine waits two seconds for one whenever a
// top-level window it has handed to the window manager is hidden or destroyed. This
// program's windows are kept from the window manager instead. Wine reads the setting
// when the program starts, so it takes effect from the next run on: CTest's listing of
// the cases is such an earlier run.
bool KeepWindowsFromTheWindowManager() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (!ntdll || !::GetProcAddress(ntdll, "wine_get_version"))
        return false;
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const wchar_t* name = std::wcsrchr(path, L'\\') ? std::wcsrchr(path, L'\\') + 1 : path;
    const std::wstring key =
        std::wstring(L"Software\\Wine\\AppDefaults\\") + name + L"\\X11 Driver";
    const wchar_t no[] = L"N";
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", REG_SZ, no, sizeof(no)) ==
           ERROR_SUCCESS;
}

const bool g_unmanaged = KeepWindowsFromTheWindowManager();

// Wine shows notification icons in a window of their own and takes that window off the
// screen with its last icon, which again waits for the absent window manager. An icon of
// the tests' own keeps it up, so deleting the game window's icon does not wait.
class AnchorIcon {
public:
    AnchorIcon()
        : m_window(::CreateWindowExW(0, L"STATIC", L"anchor", WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, nullptr, nullptr)) {
        m_nid.cbSize = sizeof(m_nid);
        m_nid.hWnd = m_window.Get();
        m_nid.uID = 1;
        m_nid.uFlags = NIF_ICON;
        m_nid.hIcon = ::LoadIconW(nullptr, MAKEINTRESOURCEW(32512));
        ::Shell_NotifyIconW(NIM_ADD, &m_nid);
    }
    ~AnchorIcon() { ::Shell_NotifyIconW(NIM_DELETE, &m_nid); }
    AnchorIcon(const AnchorIcon&) = delete;
    AnchorIcon& operator=(const AnchorIcon&) = delete;

private:
    UniqueWindow m_window;
    NOTIFYICONDATAW m_nid{};
};

// The application's own start-up, before any window.
class GameTestEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_startup = std::make_unique<CLauncherStartup>();
        m_anchor = std::make_unique<AnchorIcon>();
    }
    void TearDown() override {
        m_anchor.reset();
        m_startup.reset();
    }

private:
    std::unique_ptr<CLauncherStartup> m_startup;
    std::unique_ptr<AnchorIcon> m_anchor;
};

testing::Environment* const g_environment =
    testing::AddGlobalTestEnvironment(new GameTestEnvironment);

std::map<UINT_PTR, TimedAction*> g_actions;

BOOL CALLBACK FindConfirmation(HWND hwnd, LPARAM out) {
    auto* dlg = dynamic_cast<CConfirmDlg*>(CWnd::FromHandlePermanent(hwnd));
    if (!dlg || !::IsWindowVisible(hwnd))
        return TRUE;
    *reinterpret_cast<CConfirmDlg**>(out) = dlg;
    return FALSE;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t text[256] = {};
    ::GetWindowTextW(hwnd, text, 256);
    return text;
}

} // namespace

CGameDialog* ShowGameWindow() {
    CGameDialog* game = theApp.GetGameWindow();
    game->ShowWindow(SW_SHOWNORMAL);
    game->SetActiveWindow();
    PumpPending();
    return game;
}

void SendCommand(HWND dialog, int id) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

TimedAction::TimedAction(std::function<bool()> action)
    : m_action(std::move(action)), m_nTimer(::SetTimer(nullptr, 0, 20, &TimedAction::OnTimer)) {
    g_actions[m_nTimer] = this;
}

TimedAction::~TimedAction() {
    ::KillTimer(nullptr, m_nTimer);
    g_actions.erase(m_nTimer);
}

void CALLBACK TimedAction::OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto found = g_actions.find(timer);
    if (found == g_actions.end() || found->second->m_bDone)
        return;
    TimedAction* self = found->second;
    self->m_bDone = self->m_action();
}

ConfirmationAnswer::ConfirmationAnswer(int buttonId)
    : m_action([this, buttonId] { return Answer(buttonId); }) {}

// The click is posted so that the dialog's own loop, not this callback, ends it.
bool ConfirmationAnswer::Answer(int buttonId) {
    CConfirmDlg* dlg = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindConfirmation, reinterpret_cast<LPARAM>(&dlg));
    if (!dlg)
        return false;
    m_question = WindowText(dlg->m_stText.m_hWnd);
    ::PostMessageW(dlg->GetDlgItem(buttonId), BM_CLICK, 0, 0);
    return true;
}

WorkAreaOverride::WorkAreaOverride(const RECT& area) {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_saved, 0);
    RECT copy = area;
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &copy, 0);
}

WorkAreaOverride::~WorkAreaOverride() {
    ::SystemParametersInfoW(SPI_SETWORKAREA, 0, &m_saved, 0);
}

bool IsHotKeyFree(UINT virtualKey) {
    const int probeId = 0xBEEF;
    if (!::RegisterHotKey(nullptr, probeId, 0, virtualKey))
        return false;
    ::UnregisterHotKey(nullptr, probeId);
    return true;
}

// Modifying nothing succeeds exactly when the icon is there.
bool HasTrayIcon(HWND hwnd, UINT id) {
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof(nid);
    nid.hWnd = hwnd;
    nid.uID = id;
    return ::Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

int TakeQuitCode() {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return -1;
    return static_cast<int>(msg.wParam);
}

RECT WindowRect(HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

RECT ChildRect(HWND child) {
    RECT rc = WindowRect(child);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

bool HasVisibleStyle(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

RECT XYWH(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

bool operator==(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

void PrintTo(const RECT& rc, std::ostream* os) {
    *os << "(x " << rc.left << ", y " << rc.top << ", " << rc.right - rc.left << " x "
        << rc.bottom - rc.top << ")";
}
