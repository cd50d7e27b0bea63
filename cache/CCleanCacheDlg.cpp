#include "cache/CCleanCacheDlg.h"
#include "cache/CFolderWipe.h"
#include "framework/CDataExchange.h"
#include "framework/WorkArea.h"
#include "res/resource.h"
#include "skin/SkinnedBackground.h"
#include "skin/UpdateLayeredTool.h"
#include <shlobj.h>

namespace {

constexpr COLORREF kTipColor = RGB(0, 255, 255);
constexpr BYTE kVeilAlpha = 150;

} // namespace

CCleanCacheDlg::CCleanCacheDlg() : CDialogEx(IDD_CLEAN_CACHE) {}

// The worker must be gone before the members it uses are: raise the flag and wait for it.
CCleanCacheDlg::~CCleanCacheDlg() {
    StopWorker();
}

const MessageMap* CCleanCacheDlg::GetMessageMap() const {
    static const MessageMap map(
        CDialogEx::GetMessageMap(),
        {
            OnMessage(WM_PAINT, &CCleanCacheDlg::OnPaint),
            OnMessage(WM_CLEAN_CACHE_DONE, &CCleanCacheDlg::OnCleanCacheDone),
            BeforeDefault<WM_DESTROY>(&CCleanCacheDlg::OnDestroy),
        });
    return &map;
}

void CCleanCacheDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_CLEAN_TIP, m_stTip);
}

BOOL CCleanCacheDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_bmpBack.LoadBitmap(IDB_VEIL);
    m_crKey = RGB(255, 0, 0);
    ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
    m_brKey.CreateSolidBrush(m_crKey);

    UpdateLayeredTool::MakeLayered(m_hWnd);
    if (UpdateLayeredTool* layered = UpdateLayeredTool::GetInstance())
        layered->SetAttributes(m_hWnd, m_crKey, kVeilAlpha, LWA_COLORKEY | LWA_ALPHA);

    // Over the work area of its owner's monitor, whatever side the taskbar is on.
    const RECT work = WorkAreaOf(::GetWindow(m_hWnd, GW_OWNER));
    MoveWindow(work, TRUE);
    m_stTip.CenterWindow();

    // Without a worker no completion would ever come, and nothing else ends the veil.
    if (!StartWorker())
        EndDialog(IDOK);
    return TRUE;
}

// Creation and resumption are split so that the worker always finds its own handle in
// m_hThread when it ends. The worker closes that handle and nulls it; the dialog never
// touches it after the resume. For waiting, the dialog keeps a duplicate of its own in
// m_hWorker, so the two threads never share a handle that one of them closes: each handle
// is closed exactly once, by its one owner, and after the wait the worker's write of
// m_hThread is visible here.
bool CCleanCacheDlg::StartWorker() {
    m_hThread.Reset(
        ::CreateThread(nullptr, 0, &CleanCacheThreadProc, this, CREATE_SUSPENDED, nullptr));
    if (!m_hThread)
        return false;
    HANDLE worker = nullptr;
    if (::DuplicateHandle(::GetCurrentProcess(), m_hThread.Get(), ::GetCurrentProcess(), &worker,
                          SYNCHRONIZE, FALSE, 0))
        m_hWorker.Reset(worker);
    if (!m_hWorker || ::ResumeThread(m_hThread.Get()) == static_cast<DWORD>(-1)) {
        // A thread that never ran holds nothing and never touches this object; it stays
        // parked until the process ends.
        m_hWorker.Reset();
        m_hThread.Reset();
        return false;
    }
    return true;
}

void CCleanCacheDlg::StopWorker() {
    m_bCancel = 1;
    if (m_hWorker) {
        ::WaitForSingleObject(m_hWorker.Get(), INFINITE);
        m_hWorker.Reset();
    }
}

// The window can go before the completion message (a quit during the purge, or its owner
// destroyed): the worker is stopped here, while the handle it posts to is still valid.
void CCleanCacheDlg::OnDestroy() {
    StopWorker();
}

void CCleanCacheDlg::OnOK() {
    RequestStop();
}

void CCleanCacheDlg::OnCancel() {
    RequestStop();
}

LRESULT CCleanCacheDlg::OnCleanCacheDone(const Message&) {
    EndDialog(IDOK);
    return 0;
}

LRESULT CCleanCacheDlg::OnPaint(const Message&) {
    if (IsIconic())
        return Default();
    PaintStretchedBackground(*this, m_bmpBack);
    return 0;
}

// The text is drawn in cyan straight over a copy of the veil behind it; everything else
// is erased with the key colour, which the layered window shows as fully transparent.
HBRUSH CCleanCacheDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColor) {
    if (::GetDlgCtrlID(control) != IDC_CLEAN_TIP)
        return m_brKey.GetHandle();
    CDialogEx::OnCtlColor(dc, control, ctlColor);
    return DrawControlOverBackground(*this, dc, control, kTipColor);
}

// The steps run in order whatever became of the one before; a cancel request makes each
// remaining step stop after its first item. The cookie pass lists the whole URL cache, so
// the pass for the others goes by what it listed. After the post the dialog may end at
// once, so nothing of it is touched any more.
DWORD WINAPI CCleanCacheDlg::CleanCacheThreadProc(LPVOID param) {
    auto* dlg = static_cast<CCleanCacheDlg*>(param);
    wchar_t folder[MAX_PATH];
    dlg->DeleteUrlCacheEntries(1);
    if (::SHGetSpecialFolderPathW(nullptr, folder, CSIDL_COOKIES, FALSE))
        dlg->DeleteFolderContents(folder);
    dlg->DeleteUrlCacheEntries(0);
    if (::SHGetSpecialFolderPathW(nullptr, folder, CSIDL_INTERNET_CACHE, FALSE))
        dlg->DeleteFolderContents(folder);
    const HWND hwnd = dlg->m_hWnd;
    dlg->m_hThread.Reset();
    ::PostMessageW(hwnd, WM_CLEAN_CACHE_DONE, 0, 0);
    return 0;
}

BOOL CCleanCacheDlg::DeleteUrlCacheEntries(int nKind) {
    using Kind = CUrlCachePurge::Kind;
    return m_urlCache.Delete(nKind == 1   ? Kind::Cookies
                             : nKind == 0 ? Kind::Others
                                          : Kind::Neither);
}

BOOL CCleanCacheDlg::DeleteFolderContents(const wchar_t* pszFolder) {
    return CFolderWipe(m_bCancel).Wipe(pszFolder);
}
