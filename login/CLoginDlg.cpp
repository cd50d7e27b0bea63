#include "login/CLoginDlg.h"
#include "app/CLoginApp.h"
#include "framework/CWinApp.h"
#include "game/CGameDialog.h"
#include "login/CLoginActiveDlg.h"
#include "res/resource.h"

CLoginDlg::CLoginDlg()
    : CDialogEx(IDD_LOGIN_DIALOG),
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

const MessageMap* CLoginDlg::GetMessageMap() const {
    static const MessageMap map(CDialogEx::GetMessageMap(),
                                {
                                    OnMessage(WM_PAINT, &CLoginDlg::OnPaint),
                                    OnMessage(WM_QUERYDRAGICON, &CLoginDlg::OnQueryDragIcon),
                                    OnMessage(WM_CREATE, &CLoginDlg::OnCreate),
                                    OnMessage(WM_NCHITTEST, &CLoginDlg::OnNcHitTest),
                                    OnMessage(WM_TIMER, &CLoginDlg::OnTimer),
                                    OnMessage(WM_MOVE, &CLoginDlg::OnMove),
                                    OnMessage(WM_SHOWWINDOW, &CLoginDlg::OnShowWindow),
                                    OnMessage(WM_CLOSE, &CLoginDlg::OnClose),
                                    OnMessage(WM_WINDOWPOSCHANGED, &CLoginDlg::OnWindowPosChanged),
                                    OnMessage(WM_SIZE, &CLoginDlg::OnSize),
                                });
    return &map;
}

BOOL CLoginDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(L"Quillmoor");
    m_background.m_hTarget = m_hWnd;
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_pActiveDlg = new CLoginActiveDlg(this);
    m_pActiveDlg->Create(IDD_LOGIN_ACTIVE, this);
    // A login page whose very first address asks for the game has already handed off:
    // the login window then waits hidden, as after any hand-off, until server choice.
    const bool handedOff = theApp.m_pGameWindow && theApp.m_pGameWindow->IsWindowVisible();
    m_bStayHidden = handedOff;
    m_pActiveDlg->ShowWindow(handedOff ? SW_HIDE : SW_SHOWNORMAL);

    ModifyStyle(WS_CAPTION, 0);

    if (!m_background.m_png.LoadFromResource(IDP_LOGIN_FRAME, AfxGetResourceHandle()))
        return TRUE; // no artwork: keep the template's look
    MoveWindow(0, 0, static_cast<int>(m_background.m_png.GetWidth()),
               static_cast<int>(m_background.m_png.GetHeight()), TRUE);
    CenterWindow();

    // The frame's own moves above did not drag the panel (the panel leads until the mouse
    // says otherwise), so the panel is laid over the frame here.
    RECT rc;
    GetWindowRect(&rc);
    m_pActiveDlg->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);

    // The one and only paint: the system keeps the layered content from here on.
    m_background.Paint();
    if (!handedOff)
        RaisePanel();
    return TRUE;
}

// The panel is owned by the frame and so belongs above it. A display server that stacks a
// layered window where its content first appears (Wine's does, at the frame's one paint or
// when it is shown again) buries the panel's buttons under the frame. Asking for HWND_TOP
// alone changes nothing the system can see, since the panel already leads the frame in its
// own z-order; a round trip through the topmost band makes the new stacking reach the screen.
void CLoginDlg::RaisePanel() {
    if (!m_pActiveDlg || !m_pActiveDlg->IsWindow())
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    m_pActiveDlg->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, flags);
    m_pActiveDlg->SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

LRESULT CLoginDlg::OnWindowPosChanged(const Message& m) {
    const LRESULT result = Default();
    if (reinterpret_cast<const WINDOWPOS*>(m.lParam)->flags & SWP_SHOWWINDOW)
        RaisePanel();
    return result;
}

LRESULT CLoginDlg::OnPaint(const Message&) {
    if (!IsIconic())
        return Default();
    PaintMinimizedIcon(m_hIcon);
    return 0;
}

LRESULT CLoginDlg::OnQueryDragIcon(const Message&) {
    return reinterpret_cast<LRESULT>(m_hIcon);
}

LRESULT CLoginDlg::OnCreate(const Message&) {
    return Default() == -1 ? -1 : 0;
}

// Every opaque point of the frame drags it; fully transparent points never get here.
LRESULT CLoginDlg::OnNcHitTest(const Message&) {
    m_bFrameLeads = 1;
    const LRESULT hit = Default();
    return hit == HTCLIENT ? HTCAPTION : hit;
}

LRESULT CLoginDlg::OnTimer(const Message&) {
    return 0;
}

// The panel follows only while the frame leads, so the two never push each other around.
LRESULT CLoginDlg::OnMove(const Message&) {
    if (IsWindow() && m_bFrameLeads == 1 && m_pActiveDlg && m_pActiveDlg->IsWindow())
        m_pActiveDlg->MoveToCornerOf(*this);
    return Default();
}

LRESULT CLoginDlg::OnShowWindow(const Message& m) {
    Default();
    if (m_pActiveDlg && m_pActiveDlg->IsWindow())
        m_pActiveDlg->ShowWindow(m.wParam ? SW_SHOWNORMAL : SW_HIDE);
    return 0;
}

LRESULT CLoginDlg::OnClose(const Message&) {
    EndDialog(1);
    return 0;
}

// The panel goes and comes back with the minimised frame. Windows does this for owned
// popups by itself; a system that does not (Wine) would leave the panel floating alone.
LRESULT CLoginDlg::OnSize(const Message& m) {
    const LRESULT result = Default();
    if (!m_pActiveDlg || !m_pActiveDlg->IsWindow())
        return result;
    if (m.wParam == SIZE_MINIMIZED) {
        if (m_pActiveDlg->IsWindowVisible())
            m_pActiveDlg->ShowWindow(SW_HIDE);
    } else if (IsWindowVisible() && !m_pActiveDlg->IsWindowVisible()) {
        m_pActiveDlg->ShowWindow(SW_SHOWNA);
        RaisePanel();
    }
    return result;
}
