#include "skin/CConfirmDlg.h"
#include "framework/CDataExchange.h"
#include "res/resource.h"
#include "skin/SkinnedBackground.h"

CConfirmDlg::CConfirmDlg() : CDialogEx(IDD_CONFIRM_DIALOG) {}

void CConfirmDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_CONFIRM_OK, m_btnOk);
    DDX_Control(dx, IDC_CONFIRM_CANCEL, m_btnCancel);
    DDX_Control(dx, IDC_CONFIRM_TITLE, m_stTitle);
    DDX_Control(dx, IDC_CONFIRM_TEXT, m_stText);
}

const MessageMap* CConfirmDlg::GetMessageMap() const {
    static const MessageMap map(
        CDialogEx::GetMessageMap(),
        {
            OnCommand(IDC_CONFIRM_OK, &CConfirmDlg::OnBtnOk),
            OnCommand(IDC_CONFIRM_CANCEL, &CConfirmDlg::OnBtnCancel),
            OnMessage(WM_PAINT, &CConfirmDlg::OnPaint),
            AfterDefault<WM_WINDOWPOSCHANGED>(&CConfirmDlg::OnWindowPosChanged),
        });
    return &map;
}

BOOL CConfirmDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_bmpBack.LoadBitmap(IDB_CONFIRM_BACK);

    StartGdiplusForButton(m_btnOk);
    m_btnOk.SetImage(IDP_CONFIRM_OK);
    StartGdiplusForButton(m_btnCancel);
    m_btnCancel.SetImage(IDP_CONFIRM_CANCEL);

    MoveWindow(0, 0, 256, 110, TRUE);
    CenterWindow();
    // Both buttons are as wide as the dialog; the cancel button, set up last, lies on top,
    // so a click left of x 140 is OK and one right of it is cancel.
    m_btnOk.MoveWindow(40, 72, 256, 26, TRUE);
    m_btnCancel.MoveWindow(140, 72, 256, 26, TRUE);

    m_fontTitle.CreatePointFont(120, L"Arial");
    m_stTitle.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontTitle.GetHandle()), TRUE);

    if (m_nType == Question::CloseGame) {
        m_stTitle.SetWindowText(L"关闭游戏");
        m_stText.SetWindowText(L"确定要退出游戏吗?");
    } else if (m_nType == Question::ChooseServer) {
        m_stTitle.SetWindowText(L"选服");
        m_stText.SetWindowText(L"是否退出当前游戏，重新选择新服务器?");
    }
    m_stTitle.MoveWindow(79, 10, 100, 30, TRUE);
    m_stText.MoveWindow(28, 34, 200, 66, TRUE);
    return TRUE;
}

// The question is asked from the notification icon's menu too, while another program may
// be in front: it takes the keyboard as it appears, so that Esc and Enter answer it. The
// player's click on the menu is the input that entitles it to.
void CConfirmDlg::OnWindowPosChanged(const WINDOWPOS& pos) {
    if (pos.flags & SWP_SHOWWINDOW)
        ::SetForegroundWindow(m_hWnd);
}

void CConfirmDlg::OnBtnOk() {
    OnOK();
}

// Taking the dialog down can take a while (Wine hides a window slowly without a window
// manager); what the answer decides should not wait for it.
void CConfirmDlg::OnOK() {
    if (m_onConfirmed)
        m_onConfirmed();
    CDialogEx::OnOK();
}

void CConfirmDlg::OnBtnCancel() {
    CDialogEx::OnCancel();
}

// Every paint also brings the question to the top of the z-order and activates it, so it
// never ends up behind the window it asks about.
LRESULT CConfirmDlg::OnPaint(const Message&) {
    if (IsIconic())
        return Default();
    SetWindowPos(m_hWnd, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    PaintStretchedBackground(*this, m_bmpBack);
    return 0;
}

// The heading and the question are drawn in white straight over a copy of the
// background pixels behind them, so they need no box of their own.
HBRUSH CConfirmDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColor) {
    HBRUSH brush = CDialogEx::OnCtlColor(dc, control, ctlColor);
    const int id = ::GetDlgCtrlID(control);
    if (id != IDC_CONFIRM_TITLE && id != IDC_CONFIRM_TEXT)
        return brush;
    return DrawControlOverBackground(*this, dc, control, RGB(255, 255, 255));
}

void CloseGameAfterConfirmation(const std::function<void()>& confirmed) {
    CConfirmDlg dlg;
    dlg.m_nType = CConfirmDlg::Question::CloseGame;
    dlg.m_onConfirmed = confirmed;
    if (dlg.DoModal() == IDOK)
        ::PostQuitMessage(16);
}
