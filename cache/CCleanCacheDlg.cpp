#include "cache/CCleanCacheDlg.h"
#include "cache/RealPath.h"
#include "cache/UniqueUrlCacheFind.h"
#include "framework/CDataExchange.h"
#include "framework/WorkArea.h"
#include "res/resource.h"
#include "skin/UpdateLayeredTool.h"
#include <memory>
#include <shellapi.h>
#include <shlobj.h>

namespace {

const wchar_t kTipText[] = L"缓存清理中,请稍后(按ESC取消)";
constexpr UINT_PTR kDotsTimer = 1;
constexpr UINT kDotsPeriodMs = 500;
constexpr COLORREF kTipColor = RGB(0, 255, 255);
constexpr BYTE kVeilAlpha = 150;

// Silent, no confirmation, no error UI, and no FOF_ALLOWUNDO: deleted for good.
constexpr FILEOP_FLAGS kDeleteFlags =
    FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
const wchar_t kSparedName[] = L"desktop.ini";

// operator new[] gives storage aligned for any object, so the entry can be read in place.
std::unique_ptr<BYTE[]> NewEntryBuffer(DWORD size) {
    return std::unique_ptr<BYTE[]>(new BYTE[size]);
}

INTERNET_CACHE_ENTRY_INFOW* AsEntry(const std::unique_ptr<BYTE[]>& buffer) {
    return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.get());
}

bool IsDotEntry(const wchar_t* name) {
    return !wcscmp(name, L".") || !wcscmp(name, L"..");
}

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
            OnMessage(WM_TIMER, &CCleanCacheDlg::OnTimer),
            OnMessage(WM_CLEAN_CACHE_DONE, &CCleanCacheDlg::OnCleanCacheDone),
            OnMessage(WM_DESTROY, &CCleanCacheDlg::OnDestroy),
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
    if (!StartWorker()) {
        EndDialog(IDOK);
        return TRUE;
    }
    // The moving dots tell the player the purge is alive while a large cache goes.
    ::SetTimer(m_hWnd, kDotsTimer, kDotsPeriodMs, nullptr);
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
LRESULT CCleanCacheDlg::OnDestroy(const Message&) {
    StopWorker();
    return Default();
}

void CCleanCacheDlg::OnOK() {
    m_bCancel = 1;
}

void CCleanCacheDlg::OnCancel() {
    m_bCancel = 1;
}

LRESULT CCleanCacheDlg::OnCleanCacheDone(const Message&) {
    EndDialog(IDOK);
    return 0;
}

LRESULT CCleanCacheDlg::OnTimer(const Message&) {
    m_nDots = (m_nDots + 1) % 3;
    const std::wstring text = kTipText + std::wstring(static_cast<size_t>(m_nDots), L'.');
    m_stTip.SetWindowText(text.c_str());
    RECT rc;
    m_stTip.GetWindowRect(&rc);
    ScreenToClient(&rc);
    InvalidateRect(&rc, TRUE);
    return Default();
}

LRESULT CCleanCacheDlg::OnPaint(const Message&) {
    if (IsIconic())
        return Default();
    PaintStretchedBackground(m_bmpBack);
    return 0;
}

// The text is drawn in cyan straight over a copy of the veil behind it; everything else
// is erased with the key colour, which the layered window shows as fully transparent.
HBRUSH CCleanCacheDlg::OnCtlColor(HDC dc, HWND control, UINT ctlColor) {
    if (::GetDlgCtrlID(control) != IDC_CLEAN_TIP)
        return m_brKey.GetHandle();
    CDialogEx::OnCtlColor(dc, control, ctlColor);
    return DrawControlOverBackground(dc, control, kTipColor);
}

// The steps run in order whatever became of the one before; a cancel request makes each
// remaining step stop after its first item. After the post the dialog may end at once, so
// nothing of it is touched any more.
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

// Each entry is fetched into a buffer of its own exact size, so no entry is lost to a
// fixed size, and deleted before the enumeration moves on (deleting does not disturb it).
BOOL CCleanCacheDlg::DeleteUrlCacheEntries(int nKind) {
    DWORD size = 0;
    // Only learns the size of the first entry; a handle, should one come, closes with it.
    const UniqueUrlCacheFind sizeProbe(::FindFirstUrlCacheEntryW(nullptr, nullptr, &size));
    std::unique_ptr<BYTE[]> buffer = NewEntryBuffer(size);
    UniqueUrlCacheFind find(::FindFirstUrlCacheEntryW(nullptr, AsEntry(buffer), &size));
    if (!find)
        return FALSE;
    do {
        const INTERNET_CACHE_ENTRY_INFOW* entry = AsEntry(buffer);
        const bool cookie = (entry->CacheEntryType & COOKIE_CACHE_ENTRY) != 0;
        if ((nKind == 1 && cookie) || (nKind == 0 && !cookie))
            ::DeleteUrlCacheEntryW(entry->lpszSourceUrlName);
        size = 0;
        ::FindNextUrlCacheEntryW(find.Get(), nullptr, &size);
        buffer = NewEntryBuffer(size);
    } while (!m_bCancel.load() && ::FindNextUrlCacheEntryW(find.Get(), AsEntry(buffer), &size));
    return TRUE;
}

// An empty or relative path would name the current drive or directory: never wiped.
BOOL CCleanCacheDlg::DeleteFolderContents(const wchar_t* pszFolder) {
    if (!IsAbsolutePath(pszFolder))
        return FALSE;
    const std::wstring folder = pszFolder;
    WIN32_FIND_DATAW entry;
    UniqueFindHandle find(::FindFirstFileW((folder + L"\\*.*").c_str(), &entry));
    if (!find)
        return FALSE;
    const std::wstring realFolder = RealPath(folder);
    do {
        if (!IsDotEntry(entry.cFileName) && wcscmp(entry.cFileName, kSparedName) != 0)
            DeleteEntry(folder, realFolder, entry);
    } while (!m_bCancel.load() && ::FindNextFileW(find.Get(), &entry));
    return TRUE;
}

// Links are never followed and never removed: a junction or directory link is flagged as a
// reparse point, but Wine lists a link to a file as a plain file and its DeleteFileW,
// RemoveDirectoryW and SetFileAttributesW act on the link's target. So an entry is touched
// only when what its path opens really is that entry of this folder; anything reached
// through a link, or that cannot be told, stays.
void CCleanCacheDlg::DeleteEntry(const std::wstring& folder, const std::wstring& realFolder,
                                 const WIN32_FIND_DATAW& entry) {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return;
    std::wstring path = folder + L'\\' + entry.cFileName;
    if (realFolder.empty() || !IsSamePath(RealPath(path), realFolder + L'\\' + entry.cFileName))
        return;

    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);

    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        DeleteFolderContents(path.c_str());
        ::RemoveDirectoryW(path.c_str());
        return;
    }
    path.push_back(L'\0'); // pFrom is a list of names ended by an empty one
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = path.c_str();
    op.fFlags = kDeleteFlags;
    ::SHFileOperationW(&op);
}
