#include "game/CGameDialog.h"
#include "cache/CCleanCacheDlg.h"
#include "framework/CDataExchange.h"
#include "framework/CVariant.h"
#include "framework/CWinApp.h"
#include "framework/EventSinkMap.h"
#include "res/resource.h"
#include "skin/CConfirmDlg.h"
#include <exdispid.h>

CGameDialog::CGameDialog(IGameWindowOwner& owner)
    : CDialogEx(IDD_GAME_DIALOG),
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_owner(owner) {}

CGameDialog::~CGameDialog() {
    ReleaseHeldResources();
}

void CGameDialog::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_BROWSER, m_browser);
    DDX_Control(dx, IDC_GAME_CLOSE, m_btnClose);
    DDX_Control(dx, IDC_GAME_MAX, m_btnMax);
    DDX_Control(dx, IDC_GAME_MIN, m_btnMin);
    DDX_Control(dx, IDC_GAME_FULL, m_btnFull);
    DDX_Control(dx, IDC_GAME_BOSS, m_btnBoss);
    DDX_Control(dx, IDC_GAME_REFRESH, m_btnRefresh);
    DDX_Control(dx, IDC_GAME_SERVER, m_btnServer);
    DDX_Control(dx, IDC_GAME_CLEAN, m_btnClean);
    DDX_Control(dx, IDC_GAME_NORMAL, m_btnNormal);
}

const MessageMap* CGameDialog::GetMessageMap() const {
    static const MessageMap map(
        CDialogEx::GetMessageMap(),
        {
            OnCommand(IDC_GAME_CLOSE, &CGameDialog::OnBtnClose),
            OnCommand(ID_TRAY_EXIT, &CGameDialog::OnBtnClose),
            OnCommand(IDC_GAME_SERVER, &CGameDialog::OnBtnServer),
            OnCommand(IDC_GAME_MAX, &CGameDialog::OnBtnMaxNormal),
            OnCommand(IDC_GAME_NORMAL, &CGameDialog::OnBtnMaxNormal),
            OnCommand(IDC_GAME_MIN, &CGameDialog::OnBtnMin),
            OnCommand(IDC_GAME_FULL, &CGameDialog::OnBtnFull),
            OnCommand(IDC_GAME_BOSS, &CGameDialog::OnBtnBoss),
            OnCommand(IDC_GAME_CLEAN, &CGameDialog::OnBtnClean),
            OnCommand(IDC_GAME_REFRESH, &CGameDialog::OnBtnRefresh),
            OnMessage(WM_TRAY_NOTIFY, &CGameDialog::OnTrayNotify),
            BeforeDefault<WM_CLOSE>(&CGameDialog::OnClose),
            BeforeDefault<WM_HOTKEY>(&CGameDialog::OnHotKey),
            BeforeDefault<WM_TIMER>(&CGameDialog::OnTimer),
            BeforeDefault<WM_ACTIVATE>(&CGameDialog::OnActivate),
            BeforeDefault<WM_SHOWWINDOW>(&CGameDialog::OnShowWindow),
            AfterDefault<WM_SIZE>(&CGameDialog::OnSize),
            AfterDefault<WM_WINDOWPOSCHANGED>(&CGameDialog::OnWindowPosChanged),
            BeforeDefault<WM_ENTERSIZEMOVE>(&CGameDialog::OnEnterSizeMove),
            BeforeDefault<WM_LBUTTONDBLCLK>(&CGameDialog::OnLButtonDblClk),
            BeforeDefault<WM_LBUTTONDOWN>(&CGameDialog::OnLButtonDown),
            OnMessage(WM_PAINT, &CGameDialog::OnPaint),
            // Broadcast by a shell that has (re)started and lost every icon.
            OnMessage(::RegisterWindowMessageW(L"TaskbarCreated"), &CGameDialog::OnTaskbarCreated),
        });
    return &map;
}

const EventSinkMap* CGameDialog::GetEventSinkMap() const {
    static const EventSinkMap map(nullptr, {OnEvent(IDC_BROWSER, DISPID_NAVIGATECOMPLETE2,
                                                    &CGameDialog::OnNavigateComplete2)});
    return &map;
}

// Still hidden when this returns: the hand-off shows the window once its page is asked for.
BOOL CGameDialog::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(L"Quillmoor");
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    // A taskbar button of its own, although the login window owns it.
    ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
    m_bmpTitle.LoadBitmap(IDB_TITLE_BAND);
    PlaceMaximized();

    m_pToolTip = std::make_unique<CToolTipCtrl>();
    m_pToolTip->Create(this, 0);
    InitTitleBar();

    for (HotKeyBinding& hotKey : m_hotKeys)
        hotKey.key.Register(m_hWnd, 0, hotKey.virtualKey);
    AddTrayIcon();
    m_btnMax.ShowWindow(SW_HIDE);
    return TRUE;
}

// Enter and Esc belong to the game page: no dialog keyboard handling, no tooltip.
BOOL CGameDialog::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return FALSE;
    if (m_pToolTip)
        m_pToolTip->RelayEvent(msg);
    return CDialogEx::PreTranslateMessage(msg);
}

// A purge under way stops as soon as the quit is decided, rather than running on while
// the windows are taken down.
void CGameDialog::OnBtnClose() {
    CloseGameAfterConfirmation([this] {
        if (m_pCleanDlg)
            m_pCleanDlg->RequestStop();
    });
}

void CGameDialog::OnBtnServer() {
    CConfirmDlg dlg;
    dlg.m_nType = CConfirmDlg::Question::ChooseServer;
    if (dlg.DoModal() != IDOK)
        return;
    // Frees this very object; nothing of it may be touched after this call.
    m_owner.ReturnToServerChoice();
}

void CGameDialog::OnBtnMaxNormal() {
    ToggleMaximize();
}

void CGameDialog::OnBtnMin() {
    ShowWindow(SW_MINIMIZE);
}

void CGameDialog::OnBtnBoss() {
    ToggleVisible();
}

// Nothing ends the game window while the veil's loop runs: its buttons are disabled and
// a quit waits for the loops to unwind.
void CGameDialog::OnBtnClean() {
    CCleanCacheDlg dlg;
    m_pCleanDlg = &dlg;
    dlg.DoModal();
    m_pCleanDlg = nullptr;
}

void CGameDialog::Navigate(const wchar_t* url) {
    CVariant empty;
    m_browser.Navigate(url, empty.Get(), empty.Get(), empty.Get(), empty.Get());
}

void CGameDialog::OnBtnRefresh() {
    m_browser.Refresh();
}

// The browser starts hidden so that nothing but a rendered page ever shows.
void CGameDialog::OnNavigateComplete2(IDispatch*, VARIANT*) {
    if (!m_browser.IsWindowVisible())
        m_browser.ShowWindow(SW_SHOW);
}

// Alt+F4 and the taskbar's close release the keys, the icon and the band texture, but the
// game goes on: the default processing turns the close into a cancel, which does nothing.
void CGameDialog::OnClose() {
    ReleaseHeldResources();
}

void CGameDialog::ReleaseHeldResources() {
    m_bmpTitle.DeleteObject();
    for (HotKeyBinding& hotKey : m_hotKeys)
        hotKey.key.Unregister();
    m_trayIcon.Delete();
}
