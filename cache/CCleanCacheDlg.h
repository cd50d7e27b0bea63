#pragma once
#include "cache/CUrlCachePurge.h"
#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDialogEx.h"
#include "framework/CStatic.h"
#include "framework/Handles.h"
#include <atomic>

// Posted by the purge worker to its dialog when it is done, cancelled or not.
constexpr UINT WM_CLEAN_CACHE_DONE = WM_USER + 0x67;

// The dark veil over the screen while a worker thread purges the browser cache: URL-cache
// entries and the contents of the cookies and temporary Internet files folders. Esc, Enter
// and close requests only ask the worker to stop; the dialog ends on the worker's report.
class CCleanCacheDlg : public CDialogEx {
public:
    CCleanCacheDlg();
    ~CCleanCacheDlg() override;

    // Asks the worker to stop after the item at hand; the dialog still ends on its report.
    void RequestStop() { m_bCancel = 1; }

    // The worker: both URL-cache passes and both folder wipes, then the completion message.
    static DWORD WINAPI CleanCacheThreadProc(LPVOID param);
    // nKind 1: cookie entries; 0: every other entry; any other kind deletes nothing. The
    // pass for the others right after a whole cookie pass deletes what that pass listed
    // (see CUrlCachePurge). FALSE when the cache had to be listed and could not be.
    BOOL DeleteUrlCacheEntries(int nKind);
    // Everything really inside an absolute folder path but "desktop.ini" files and links;
    // the folder stays. FALSE when the folder cannot be listed or must never be wiped.
    BOOL DeleteFolderContents(const wchar_t* pszFolder);

    CBitmap m_bmpBack;
    CStatic m_stTip;
    CBrush m_brKey;
    COLORREF m_crKey = 0;
    UniqueKernelHandle m_hThread; // the worker's own handle; the worker closes it at its end
    std::atomic<int> m_bCancel{0};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColor) override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnPaint(const Message& m);
    LRESULT OnCleanCacheDone(const Message& m);
    void OnDestroy();
    bool StartWorker();
    void StopWorker();

    UniqueKernelHandle m_hWorker; // the dialog's own handle on the worker, to wait for it
    // Kept from one pass to the next: the cookie pass leaves the others' names in it.
    CUrlCachePurge m_urlCache{m_bCancel};
};
