/*
 * Extends the cleaning dialog so that a test's script runs inside its modal loop. OnInitDialog
 * posts a private message whose handler runs the script, and while the script returns true a
 * thread timer reaches it again through a file-level pointer. PreTranslateMessage can swallow the
 * completion message until ReleaseCompletion reposts it. RunReport sums up the run for failure
 * messages.
 */
#include "tests/cache/ScriptedCleanDlg.h"

namespace {

constexpr UINT kScriptMessage = WM_APP + 7;
constexpr UINT kScriptPeriodMs = 5;

// The dialog whose script the thread timer runs; one scripted dialog runs at a time.
ScriptedCleanDlg* g_scripted = nullptr;

} // namespace

BOOL ScriptedCleanDlg::OnInitDialog() {
    m_bInitialised = true;
    // Posted before the base OnInitDialog, so the script's message is queued ahead of anything the
    // worker posts.
    if (m_script)
        PostMessage(kScriptMessage);
    const BOOL result = CCleanCacheDlg::OnInitDialog();
    HANDLE copy = nullptr;
    // The copy carries only SYNCHRONIZE, which is enough to wait on the worker.
    if (m_pWorkerCopy && m_hThread &&
        ::DuplicateHandle(::GetCurrentProcess(), m_hThread.Get(), ::GetCurrentProcess(), &copy,
                          SYNCHRONIZE, FALSE, 0))
        m_pWorkerCopy->Reset(copy);
    return result;
}

const MessageMap* ScriptedCleanDlg::GetMessageMap() const {
    static const MessageMap map(CCleanCacheDlg::GetMessageMap(),
                                {OnMessage(kScriptMessage, &ScriptedCleanDlg::OnScript)});
    return &map;
}

BOOL ScriptedCleanDlg::PreTranslateMessage(MSG* msg) {
    // Only this dialog's own completion is held; returning TRUE keeps it from being dispatched.
    if (msg->message == WM_CLEAN_CACHE_DONE && msg->hwnd == m_hWnd && m_bHoldCompletion) {
        m_bCompletionHeld = true;
        return TRUE;
    }
    return CCleanCacheDlg::PreTranslateMessage(msg);
}

void ScriptedCleanDlg::ReleaseCompletion() {
    m_bHoldCompletion = false;
    // Reposts only if a completion was actually swallowed.
    if (m_bCompletionHeld)
        PostMessage(WM_CLEAN_CACHE_DONE);
}

LRESULT ScriptedCleanDlg::OnScript(const Message&) {
    RunScript();
    return 0;
}

void CALLBACK ScriptedCleanDlg::OnScriptTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (g_scripted)
        g_scripted->RunScript();
}

std::string ScriptedCleanDlg::RunReport() const {
    MSG quit;
    // PM_NOREMOVE leaves the quit in the queue for the loop that owns it.
    const bool quitWaiting = ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    return std::string("veil made: ") + (m_bInitialised ? "yes" : "no") +
           ", script runs: " + std::to_string(m_nScriptRuns) +
           ", completion held: " + (m_bCompletionHeld ? "yes" : "no") +
           ", quit waiting: " + (quitWaiting ? std::to_string(quit.wParam) : "no");
}

void ScriptedCleanDlg::RunScript() {
    ++m_nScriptRuns;
    if (m_script(*this)) {
        g_scripted = this;
        // A timer that is already running is kept, so repeated true results do not stack timers.
        if (!m_nScriptTimer)
            m_nScriptTimer = ::SetTimer(nullptr, 0, kScriptPeriodMs, &OnScriptTimer);
        return;
    }
    // Once the script returns false, the timer stops and the pointer is cleared, so a late tick
    // does nothing.
    if (m_nScriptTimer)
        ::KillTimer(nullptr, m_nScriptTimer);
    m_nScriptTimer = 0;
    g_scripted = nullptr;
}
