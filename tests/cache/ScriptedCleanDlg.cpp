#include "tests/cache/ScriptedCleanDlg.h"

namespace {

constexpr UINT kScriptMessage = WM_APP + 7;

} // namespace

BOOL ScriptedCleanDlg::OnInitDialog() {
    if (m_script)
        PostMessage(kScriptMessage);
    const BOOL result = CCleanCacheDlg::OnInitDialog();
    HANDLE copy = nullptr;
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

LRESULT ScriptedCleanDlg::OnScript(const Message&) {
    if (m_script(*this))
        PostMessage(kScriptMessage);
    return 0;
}
