#pragma once
#include "browser/CWebBrowser2.h"
#include "framework/CBitmap.h"
#include "framework/CDialogEx.h"
#include "framework/CHotKey.h"
#include "framework/CProcessAudioMute.h"
#include "framework/CToolTipCtrl.h"
#include "framework/CTrayIcon.h"
#include "game/GameAudioSession.h"
#include "game/IGameWindowOwner.h"
#include "skin/CPngButton.h"
#include <memory>
#include <shellapi.h>
#include <vector>

class CCleanCacheDlg;

// The notification-area icon's mouse messages to the game window.
constexpr UINT WM_TRAY_NOTIFY = WM_USER + 101;

// The window the game runs in: the game page under a 30-pixel title band of our own, in
// one of three modes; F10 hides and shows it, F11 toggles full screen.
class CGameDialog : public CDialogEx {
public:
    enum class Mode { FullScreen = 0, Maximized = 1, Normal = 2 };
    enum { TitleBandHeight = 30, NormalWidth = 1000, NormalHeight = 700, TrayIconId = 128 };

    explicit CGameDialog(IGameWindowOwner& owner);
    ~CGameDialog() override;

    // Opens the game's page in the window's browser.
    void Navigate(const wchar_t* url);
    // The title band's button strips, in the order the band takes them.
    static std::vector<UINT> BandStrips();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    const MessageMap* GetMessageMap() const override;
    const EventSinkMap* GetEventSinkMap() const override;

private:
    // The tests look at the window's parts where nothing on the screen tells them apart.
    friend class GameWindowTestAccess;

    void OnBtnClose();
    void OnBtnServer();
    void OnBtnMaxNormal();
    void OnBtnMin();
    void OnBtnFull();
    void OnBtnBoss();
    void OnBtnClean();
    void OnBtnRefresh();
    void OnNavigateComplete2(IDispatch* disp, VARIANT* url);

    void OnClose();
    LRESULT OnPaint(const Message& m);
    void OnSize(UINT type, SIZE client);
    void OnWindowPosChanged(const WINDOWPOS& pos);
    void OnEnterSizeMove();
    void OnLButtonDblClk(POINT point);
    void OnLButtonDown(POINT point);
    void OnHotKey(int id);
    void OnTimer(UINT_PTR id);
    void OnActivate(UINT state);
    void OnShowWindow(bool shown);
    void RegisterRefusedHotKeys();
    LRESULT OnTrayNotify(const Message& m);
    LRESULT OnTaskbarCreated(const Message& m);
    void ShowTrayMenu();

    int m_nHotKeyBoss = 1001;
    int m_nHotKeyFullScreen = 1002;
    Mode m_nMode = Mode::Maximized;
    CBitmap m_bmpTitle;
    HICON m_hIcon = nullptr;
    CWebBrowser2 m_browser;
    CPngButton m_btnClose;
    CPngButton m_btnNormal;
    CPngButton m_btnMin;
    CPngButton m_btnFull;
    CPngButton m_btnBoss;
    CPngButton m_btnRefresh;
    CPngButton m_btnServer;
    CPngButton m_btnClean;
    CPngButton m_btnMax;
    CBitmap m_bmpLogo;
    std::unique_ptr<CToolTipCtrl> m_pToolTip;
    // The window's hot keys, each with its key and what a press does: registration,
    // release and WM_HOTKEY all walk this one table.
    struct HotKeyBinding {
        CHotKey key;
        UINT virtualKey;
        void (CGameDialog::*action)();
    };
    HotKeyBinding m_hotKeys[2]{
        {CHotKey{m_nHotKeyBoss}, VK_F10, &CGameDialog::ToggleVisible},
        {CHotKey{m_nHotKeyFullScreen}, VK_F11, &CGameDialog::ToggleFullScreen}};
    CTrayIcon m_trayIcon;
    NOTIFYICONDATAW& m_nid = m_trayIcon.Record(); // the icon's record
    // The game's sound while the boss key hides it; given back when it shows again or the
    // window goes.
    CProcessAudioMute m_audioMute{GameAudioSession()};

    // Window modes.
    void PlaceNormal();
    void PlaceMaximized();
    void PlaceFullScreen();
    void ShowTitleBar(int nCmdShow);
    void ApplyMode();
    void ToggleMaximize();
    void ToggleFullScreen();

    // Title band.
    void InitTitleBar();
    void InitButtons();
    void LayoutTitleBar();

    // Boss key and notification-area icon. The veil of a purge under way hides and shows
    // with the game window.
    void ToggleVisible();
    void AddTrayIcon();

    // What the window holds of the system beyond its own windows: the band's texture,
    // the hot keys and the icon. A close gives them back early; the object going gives
    // back whatever is left. Harmless to run again.
    void ReleaseHeldResources();

    // The band's buttons: their strips and tips, and their places from the right edge.
    struct ButtonArt;
    struct BandSlot;
    static const ButtonArt kButtonArt[];
    static const BandSlot kBandSlots[];

    IGameWindowOwner& m_owner;
    CCleanCacheDlg* m_pCleanDlg = nullptr; // the veil while a purge runs
    RECT m_rcHidden{};                     // where the boss key hid the window
    ULONGLONG m_shownAt = 0;               // when the boss key last showed it (tick count)
};
