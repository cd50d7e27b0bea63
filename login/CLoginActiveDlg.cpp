#include "login/CLoginActiveDlg.h"
#include "framework/CDataExchange.h"
#include "framework/CVariant.h"
#include "framework/EventSinkMap.h"
#include "login/CLoginDlg.h"
#include "login/GameAddress.h"
#include "res/resource.h"
#include "skin/CConfirmDlg.h"
#include "skin/UpdateLayeredTool.h"
#include <exdispid.h>

CLoginActiveDlg::CLoginActiveDlg(CLoginDlg* frame, ILoginWindowOwner& owner)
    : CDialogEx(IDD_LOGIN_ACTIVE, frame), m_pOwner(frame), m_owner(owner) {}

void CLoginActiveDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_BROWSER, m_browser);
    DDX_Control(dx, IDC_LOGIN_MINIMIZE, m_btnMinimize);
    DDX_Control(dx, IDC_LOGIN_CLOSE, m_btnClose);
}

const MessageMap* CLoginActiveDlg::GetMessageMap() const {
    static const MessageMap map(
        CDialogEx::GetMessageMap(),
        {
            BeforeDefault<WM_MOVE>(&CLoginActiveDlg::OnMove),
            OnMessage(WM_MOUSEACTIVATE, &CLoginActiveDlg::OnMouseActivate),
            InsteadOfDefault<WM_LBUTTONDOWN>(&CLoginActiveDlg::OnLButtonDown),
            InsteadOfDefault<WM_LBUTTONDBLCLK>(&CLoginActiveDlg::OnLButtonDown),
            BeforeDefault<WM_MOUSEMOVE>(&CLoginActiveDlg::OnMouseMove),
            BeforeDefault<WM_LBUTTONUP>(&CLoginActiveDlg::OnLButtonUp),
            BeforeDefault<WM_CAPTURECHANGED>(&CLoginActiveDlg::OnCaptureChanged),
            OnCommand(IDC_LOGIN_MINIMIZE, &CLoginActiveDlg::OnBtnMinimize),
            OnCommand(IDC_LOGIN_CLOSE, &CLoginActiveDlg::OnBtnClose),
        });
    return &map;
}

const EventSinkMap* CLoginActiveDlg::GetEventSinkMap() const {
    static const EventSinkMap map(
        nullptr,
        {
            OnEvent(IDC_BROWSER, DISPID_DOCUMENTCOMPLETE, &CLoginActiveDlg::OnDocumentComplete),
            OnEvent(IDC_BROWSER, DISPID_NAVIGATECOMPLETE2, &CLoginActiveDlg::OnNavigateComplete2),
            OnEvent(IDC_BROWSER, DISPID_BEFORENAVIGATE2, &CLoginActiveDlg::OnBeforeNavigate2),
        });
    return &map;
}

BOOL CLoginActiveDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Shown by the frame once the frame itself is, so that it lies above it.
    m_bStayHidden = true;
    m_brKey.CreateSolidBrush(m_crKey);

    // Every pixel of the key colour is transparent to sight and mouse alike.
    UpdateLayeredTool::MakeLayered(m_hWnd);
    if (UpdateLayeredTool* layered = UpdateLayeredTool::GetInstance())
        layered->SetAttributes(m_hWnd, 0xFFFF, 255, LWA_COLORKEY | LWA_ALPHA);

    m_browser.MoveWindow(560, 177, 631, 446, TRUE);
    CVariant empty;
    m_browser.Navigate(LoginPageAddress(), empty.Get(), empty.Get(), empty.Get(), empty.Get());
    // Hidden until something has rendered, so no blank browser shows over the frame art.
    m_browser.ShowWindow(SW_HIDE);

    StartGdiplusForButton(m_btnMinimize);
    StartGdiplusForButton(m_btnClose);
    m_btnMinimize.SetImage(IDP_LOGIN_MINIMIZE);
    m_btnClose.SetImage(IDP_LOGIN_CLOSE);
    m_btnMinimize.MoveWindow(1173, 137, 39, 75, TRUE);
    m_btnClose.MoveWindow(1208, 115, 54, 54, TRUE);
    return TRUE;
}

HBRUSH CLoginActiveDlg::OnCtlColor(HDC, HWND, UINT) {
    return m_brKey.GetHandle();
}

// The panel lies over the frame, whatever moved it: a window manager that places the panel
// anew as it reappears after a minimise is put right. Moves that come from the frame find
// the two corners together already.
void CLoginActiveDlg::OnMove(POINT) {
    if (IsWindowVisible() && m_pOwner->IsWindow() && !m_pOwner->IsIconic()) {
        RECT mine;
        RECT frame;
        GetWindowRect(&mine);
        m_pOwner->GetWindowRect(&frame);
        if (mine.left != frame.left || mine.top != frame.top)
            MoveToCornerOf(*m_pOwner);
    }
}

// The panel is shown without being activated, and only a click on it, on its client area
// (it has no other) or on one of its controls, activates it. A window manager that offers
// it the focus as it appears asks, through Wine, with a click on some other part: that
// offer is declined, and the frame keeps the focus as it does where the system shows the
// panel itself.
LRESULT CLoginActiveDlg::OnMouseActivate(const Message& m) {
    return LOWORD(m.lParam) == HTCLIENT ? Default() : MA_NOACTIVATE;
}

// A press on the panel's own pixels drags the login window as one on the frame does; so
// does the second press of a double click.
void CLoginActiveDlg::OnLButtonDown(POINT) {
    m_pOwner->BeginDrag(m_hWnd);
}

void CLoginActiveDlg::OnMouseMove(POINT) {
    m_pOwner->FollowDrag();
}

void CLoginActiveDlg::OnLButtonUp(POINT) {
    m_pOwner->EndDrag();
}

void CLoginActiveDlg::OnCaptureChanged(HWND) {
    m_pOwner->DragLost(m_hWnd);
}

void CLoginActiveDlg::ReloadLoginPage() {
    m_browser.Refresh();
}

void CLoginActiveDlg::OnBtnMinimize() {
    m_pOwner->ShowWindow(SW_MINIMIZE);
}

void CLoginActiveDlg::OnBtnClose() {
    CloseGameAfterConfirmation();
}

void CLoginActiveDlg::OnDocumentComplete(IDispatch*, VARIANT*) {}

void CLoginActiveDlg::OnNavigateComplete2(IDispatch*, VARIANT*) {
    if (!m_browser.IsWindowVisible())
        m_browser.ShowWindow(SW_SHOW);
}

// The hand-off: a navigation that asks for the game opens in the game window instead.
void CLoginActiveDlg::OnBeforeNavigate2(IDispatch*, VARIANT* url, VARIANT*, VARIANT*, VARIANT*,
                                        VARIANT*, BOOL* cancel) {
    if (!IsGameAddress(url))
        return;
    *cancel = TRUE;
    m_owner.OpenGameWindow(V_BSTR(url));
}
