#pragma once
#include "cache/CCleanCacheDlg.h"
#include <functional>
#include <string>

// The cleaning dialog with a script that runs inside its modal loop. The script is posted
// before the worker starts, so it comes ahead of the completion message; while it returns
// true it runs again every few milliseconds, from a timer of the thread's own that leaves
// the dialog's own ticks and paints their turn.
class ScriptedCleanDlg : public CCleanCacheDlg {
public:
    std::function<bool(ScriptedCleanDlg&)> m_script;
    // When set, receives a handle of the test's own on the worker. Only for purges long
    // enough that the worker is still at work when its handle is copied.
    UniqueKernelHandle* m_pWorkerCopy = nullptr;
    // While set, the worker's completion message is kept back, so the veil stays up
    // however quickly the purge ends; ReleaseCompletion lets it through.
    bool m_bHoldCompletion = false;
    bool m_bCompletionHeld = false;

    void ReleaseCompletion();
    // How the last run went, for a failure message: whether the veil was made, how often
    // the script ran, whether a completion was held back, and whether a quit is waiting.
    std::string RunReport() const;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnScript(const Message& m);
    static void CALLBACK OnScriptTimer(HWND, UINT, UINT_PTR, DWORD);
    void RunScript();

    UINT_PTR m_nScriptTimer = 0;
    bool m_bInitialised = false;
    int m_nScriptRuns = 0;
};
