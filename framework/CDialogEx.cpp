/*
 * Creates dialog windows from template resources, using a window class registered with the
 * framework's procedure so that messages reach WindowProc. The system dialog procedure gives the
 * default handling. Create makes a modeless dialog. DoModal disables the owner and runs its own
 * loop until EndDialog sets the end flag or a quit message arrives. WM_INITDIALOG first creates
 * the template's ActiveX controls and then calls OnInitDialog, which fills the controls through
 * DoDataExchange. IDOK and IDCANCEL without their own map handler go to OnOK and OnCancel.
 */
#include "framework/CDialogEx.h"
#include "framework/CDataExchange.h"
#include "framework/COccManager.h"
#include "framework/COleControlContainer.h"
#include "framework/CWinApp.h"
#include "framework/DeviceContexts.h"

namespace {

// Returning FALSE leaves every message to the default dialog handling.
INT_PTR CALLBACK NullDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

} // namespace

CDialogEx::CDialogEx(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialogEx::~CDialogEx() = default;

void CDialogEx::RegisterDialogClass() {
    // Registration happens once per process. A failure other than an existing class leaves the
    // flag clear, so the next dialog tries again.
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = &CWnd::StdWndProc;
    // DLGWINDOWEXTRA reserves the extra window bytes the system's dialog handling needs in a
    // dialog class.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = DialogTemplate::ClassName();
    registered = ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Windows created without a parent are owned by the application's main window; a modal
// dialog goes to the main window's last active popup, so it sits on whatever the user sees.
HWND CDialogEx::OwnerForNewWindow() const {
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    // A dialog that is itself the main window does not take itself as owner.
    HWND owner = (main && main != this) ? main->m_hWnd : nullptr;
    // A child window cannot own a top-level window, so the search climbs to its top-level
    // ancestor.
    while (owner && (::GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = ::GetParent(owner);
    if (owner && m_bModal)
        owner = ::GetLastActivePopup(owner);
    return owner;
}

HWND CDialogEx::CreateFromTemplate(HWND owner) {
    RegisterDialogClass();
    if (!m_template.Load(AfxGetResourceHandle(), m_nIDHelp))
        return nullptr;
    // Set before the window exists, since the system sends messages during the creation call.
    m_pfnSuper = ::DefDlgProcW;
    // This is in place only for the creation call, which already delivers WM_INITDIALOG before it
    // returns.
    SetCreatingWindow(this);
    HWND hwnd = ::CreateDialogIndirectParamW(AfxGetInstanceHandle(), m_template.Get(), owner,
                                             NullDialogProc, 0);
    SetCreatingWindow(nullptr);
    // The system would show a visible template's dialog right after its initialisation,
    // whatever that decided; a modal dialog is shown by its run instead.
    if (hwnd && m_template.Visible() && !m_bModal && !m_bStayHidden)
        ShowWindow(SW_SHOWNORMAL);
    return hwnd;
}

BOOL CDialogEx::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    m_pParentWnd = parent;
    m_bModal = false;
    return CreateFromTemplate(OwnerForNewWindow()) != nullptr;
}

// The modal run owns its message loop. Every message goes through the windows'
// PreTranslateMessage first; a quit message ends the run and is posted again so the
// loops outside (and the exit code) see it.
INT_PTR CDialogEx::DoModal() {
    // These are reset before creation because OnInitDialog may already call EndDialog. The run
    // then skips showing and looping, and returns that result.
    m_bModal = true;
    m_bEndModal = false;
    m_nModalResult = -1;
    HWND owner = OwnerForNewWindow();
    if (!CreateFromTemplate(owner)) {
        m_bModal = false;
        // A missing template or a failed creation gives -1, and nothing is disabled.
        return -1;
    }
    // Only an owner this run disabled is enabled again, so an owner that was already disabled
    // stays disabled.
    const bool enableOwner = owner && owner != m_hWnd && ::IsWindowEnabled(owner);
    if (enableOwner)
        ::EnableWindow(owner, FALSE);
    if (!m_bEndModal && !m_bStayHidden && m_hWnd && !IsWindowVisible())
        ShowWindow(SW_SHOWNORMAL);

    MSG msg;
    // The loop also stops once m_hWnd is null. The result then stays -1 unless EndDialog ran.
    while (!m_bEndModal && m_hWnd) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // For example, PostQuitMessage(3) during the run ends it with the current result. The
            // app's exit code becomes 3, and WM_QUIT with 3 is queued again for the outer loop.
            const int code = static_cast<int>(msg.wParam);
            if (CWinApp* app = AfxGetApp())
                app->m_nExitCode = code;
            ::PostQuitMessage(code);
            break;
        }
        // -1 is a GetMessage failure, which ends the run without reposting anything.
        if (got == -1)
            break;
        if (!CWnd::WalkPreTranslateTree(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    // The owner is enabled and reactivated before the dialog is destroyed, so activation returns
    // to it and not to some other top-level window.
    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    if (m_hWnd) {
        if (owner && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(owner);
        DestroyWindow();
    }
    m_bModal = false;
    return m_nModalResult;
}

// A modeless dialog only records the result and its window stays. WM_NULL wakes the blocked
// GetMessage, so the loop sees the flag even when nothing else is queued.
void CDialogEx::EndDialog(int result) {
    m_nModalResult = result;
    if (m_bModal) {
        m_bEndModal = true;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL CDialogEx::OnInitDialog() {
    // FALSE moves member values into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialogEx::OnOK() {
    // UpdateData returns TRUE in every case, so OK ends the dialog once DoDataExchange returns.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialogEx::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialogEx::DoDataExchange(CDataExchange*) {}

BOOL CDialogEx::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialogEx::PreTranslateMessage(MSG* msg) {
    // The UI-active ActiveX control gets its accelerator keys first.
    if (GetControlContainer() && GetControlContainer()->PreTranslateMessage(msg))
        return TRUE;
    const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    // Only keys for this dialog or its descendants go to IsDialogMessageW, which handles Tab,
    // arrows, Enter and Esc for them.
    if (key && (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        return ::IsDialogMessageW(m_hWnd, msg);
    return FALSE;
}

LRESULT CDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Controls of the template's class-id items exist before OnInitDialog binds them.
        if (!m_template.ControlItems().empty()) {
            if (COccManager* occ = AfxGetOccManager())
                occ->CreateDlgControls(this, m_template.ControlItems());
        }
        return OnInitDialog();
    }
    // HIWORD 0 is a menu and 1 an accelerator; higher codes are control notifications and are
    // passed on.
    if (message == WM_COMMAND && HIWORD(wParam) <= 1) {
        const UINT id = LOWORD(wParam);
        // The built-in OK and Cancel run only when the message map has no entry for that id.
        if ((id == IDOK || id == IDCANCEL) && !GetMessageMap()->Find(WM_COMMAND, id)) {
            if (id == IDOK)
                OnOK();
            else
                OnCancel();
            return 0;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

HBRUSH CDialogEx::OnCtlColor(HDC, HWND, UINT) {
    // Default handling supplies the dialog's usual background brush.
    return reinterpret_cast<HBRUSH>(Default());
}

LRESULT CDialogEx::OnCtlColorMessage(const Message& m) {
    // ctlColor is the offset from WM_CTLCOLORMSGBOX. For example, WM_CTLCOLOREDIT gives 1, which
    // is CTLCOLOR_EDIT.
    return reinterpret_cast<LRESULT>(OnCtlColor(reinterpret_cast<HDC>(m.wParam),
                                                reinterpret_cast<HWND>(m.lParam),
                                                m.message - WM_CTLCOLORMSGBOX));
}

const MessageMap* CDialogEx::GetMessageMap() const {
    // Built on first call, with CWnd's map as its base.
    static const MessageMap map(CWnd::GetMessageMap(),
                                {OnMessage(WM_CTLCOLOR, &CDialogEx::OnCtlColorMessage)});
    return &map;
}

void CDialogEx::PaintMinimizedIcon(HICON icon) {
    CPaintDC dc(m_hWnd);
    // The window erases the icon background first, with the paint DC passed as wParam.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()));
    RECT rc;
    GetClientRect(&rc);
    // For example, a client area 36 wide with a 32-pixel icon gives x = (36 - 32 + 1) / 2 = 2.
    const int x = (rc.right - rc.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.bottom - rc.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.Get(), x, y, icon);
}
