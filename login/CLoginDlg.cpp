#include "login/CLoginDlg.h"
#include "framework/CWinApp.h"
#include "login/CLoginActiveDlg.h"
#include "res/resource.h"
#include "skin/CPngDecodeWorker.h"
#include "skin/PngResourceSize.h"

CLoginDlg::CLoginDlg(ILoginWindowOwner& owner)
    : CDialogEx(IDD_LOGIN_DIALOG),
      m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_owner(owner) {}

CLoginDlg::~CLoginDlg() = default;

void CLoginDlg::ComeBack() {
    ShowWindow(SW_SHOWNORMAL);
    SetActiveWindow();
    if (m_pActiveDlg)
        m_pActiveDlg->ReloadLoginPage();
}

const MessageMap* CLoginDlg::GetMessageMap() const {
    static const MessageMap map(
        CDialogEx::GetMessageMap(),
        {
            OnMessage(WM_PAINT, &CLoginDlg::OnPaint),
            OnMessage(WM_QUERYDRAGICON, &CLoginDlg::OnQueryDragIcon),
            OnMessage(WM_CREATE, &CLoginDlg::OnCreate),
            InsteadOfDefault<WM_LBUTTONDOWN>(&CLoginDlg::OnLButtonDown),
            InsteadOfDefault<WM_LBUTTONDBLCLK>(&CLoginDlg::OnLButtonDown),
            BeforeDefault<WM_MOUSEMOVE>(&CLoginDlg::OnMouseMove),
            BeforeDefault<WM_LBUTTONUP>(&CLoginDlg::OnLButtonUp),
            BeforeDefault<WM_CAPTURECHANGED>(&CLoginDlg::OnCaptureChanged),
            InsteadOfDefault<WM_TIMER>(&CLoginDlg::OnTimer),
            BeforeDefault<WM_MOVE>(&CLoginDlg::OnMove),
            AfterDefault<WM_SHOWWINDOW>(&CLoginDlg::OnShowWindow),
            InsteadOfDefault<WM_CLOSE>(&CLoginDlg::OnClose),
            AfterDefault<WM_WINDOWPOSCHANGED>(&CLoginDlg::OnWindowPosChanged),
            AfterDefault<WM_SIZE>(&CLoginDlg::OnSize),
        });
    return &map;
}

BOOL CLoginDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(L"Quillmoor");
    m_background.m_hTarget = m_hWnd;
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    ModifyStyle(WS_CAPTION, 0);

    // The frame takes its art's size and place from the PNG's header while it is still
    // hidden and alone, so that the panel is laid over it once, below.
    HMODULE resources = AfxGetResourceHandle();
    SIZE art{};
    const bool hasArt = PngResourceSize(resources, IDP_LOGIN_FRAME, &art);
    if (hasArt) {
        MoveWindow(0, 0, art.cx, art.cy, FALSE);
        CenterWindow();
    }

    // The panel shows once the frame does (see OnWindowPosChanged).
    m_pActiveDlg = std::make_unique<CLoginActiveDlg>(this, m_owner);
    m_pActiveDlg->Create(IDD_LOGIN_ACTIVE, this);
    // A login page whose very first address asks for the game has already handed off:
    // the login window then waits hidden, as after any hand-off, until server choice.
    m_bStayHidden = m_owner.IsGameShown();
    if (!hasArt)
        return TRUE; // no artwork: keep the template's look

    RECT rc;
    GetWindowRect(&rc);
    m_pActiveDlg->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);

    // Decoded while the panel was made, when the application started it ahead; GDI+
    // where the Imaging Component gives nothing.
    CPngDecodeWorker* decoder = m_owner.ArtDecoder();
    m_background.m_bitmap = decoder
                                ? decoder->Take(IDP_LOGIN_FRAME)
                                : CPremultipliedBitmap::FromPngResource(resources, IDP_LOGIN_FRAME);
    if (!m_background.m_bitmap)
        m_background.m_png.LoadFromResource(IDP_LOGIN_FRAME, resources);

    // The one and only paint: the system keeps the layered content from here on, so the
    // decoded art is given back at once.
    m_background.Paint();
    m_background.Release();
    return TRUE;
}

// The panel is owned by the frame and so belongs above it. A display server that stacks a
// window where it first appears on screen (Wine's does, when the layered frame is shown)
// would bury a panel shown before the frame under it; one shown after the frame is on top.
// Nothing else is asked of the z-order: the panel stays in the band of ordinary windows,
// and another program activated over the login window covers both.
void CLoginDlg::ShowPanel() {
    if (m_pActiveDlg && m_pActiveDlg->IsWindow() && !m_pActiveDlg->IsWindowVisible()) {
        m_pActiveDlg->MoveToCornerOf(*this);
        m_pActiveDlg->ShowWindow(SW_SHOWNA);
    }
}

void CLoginDlg::OnWindowPosChanged(const WINDOWPOS& pos) {
    if ((pos.flags & SWP_SHOWWINDOW) && !IsIconic())
        ShowPanel();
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

// Every opaque point of the frame, and of the panel, drags both: the frame moves itself
// while the button is held, and the panel follows each move. A drag left to the system
// would be the window manager's on a desktop that has one: the frame would learn where it
// went only once the button is up, and the panel would lag behind it until then.
// The window pressed keeps the mouse: a system that moves the keyboard focus to it as the
// press lands (Wine under a window manager does) cancels the modes of the window losing
// the focus, a capture of its own included.
void CLoginDlg::BeginDrag(HWND pressed) {
    ::GetCursorPos(&m_dragCursor);
    RECT rc;
    GetWindowRect(&rc);
    m_dragOrigin = {rc.left, rc.top};
    ::SetCapture(pressed);
    m_hDragCaptor = ::GetCapture() == pressed ? pressed : nullptr;
}

bool CLoginDlg::FollowDrag() {
    if (!m_hDragCaptor)
        return false;
    POINT cursor;
    ::GetCursorPos(&cursor);
    SetWindowPos(nullptr, m_dragOrigin.x + cursor.x - m_dragCursor.x,
                 m_dragOrigin.y + cursor.y - m_dragCursor.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CLoginDlg::EndDrag() {
    if (m_hDragCaptor && ::GetCapture() == m_hDragCaptor)
        ::ReleaseCapture();
    m_hDragCaptor = nullptr;
}

void CLoginDlg::DragLost(HWND captor) {
    if (captor == m_hDragCaptor)
        m_hDragCaptor = nullptr;
}

// Fully transparent points of the frame never get here. The second press of a double click
// drags as the first does.
void CLoginDlg::OnLButtonDown(POINT) {
    BeginDrag(m_hWnd);
}

void CLoginDlg::OnMouseMove(POINT) {
    FollowDrag();
}

void CLoginDlg::OnLButtonUp(POINT) {
    EndDrag();
}

void CLoginDlg::OnCaptureChanged(HWND) {
    DragLost(m_hWnd);
}

void CLoginDlg::OnTimer(UINT_PTR) {}

// Whatever moves the frame, the panel follows.
void CLoginDlg::OnMove(POINT) {
    if (IsWindow() && m_pActiveDlg && m_pActiveDlg->IsWindow())
        m_pActiveDlg->MoveToCornerOf(*this);
}

// The panel goes with the frame; it comes back after it (OnWindowPosChanged).
void CLoginDlg::OnShowWindow(bool shown) {
    if (!shown && m_pActiveDlg && m_pActiveDlg->IsWindow())
        m_pActiveDlg->ShowWindow(SW_HIDE);
}

void CLoginDlg::OnClose() {
    EndDialog(1);
}

// The panel goes and comes back with the minimised frame. Windows does this for owned
// popups by itself; a system that does not (Wine) would leave the panel floating alone.
void CLoginDlg::OnSize(UINT type, SIZE) {
    if (!m_pActiveDlg || !m_pActiveDlg->IsWindow())
        return;
    if (type == SIZE_MINIMIZED) {
        if (m_pActiveDlg->IsWindowVisible())
            m_pActiveDlg->ShowWindow(SW_HIDE);
    } else if (IsWindowVisible()) {
        ShowPanel();
    }
}
