#pragma once
#include "cache/CCleanCacheDlg.h"
#include <functional>

// The cleaning dialog with a script that runs inside its modal loop. The script is posted
// before the worker starts, so it comes ahead of the completion message; it runs again,
// each time behind everything queued meanwhile, for as long as it returns true.
class ScriptedCleanDlg : public CCleanCacheDlg {
public:
    std::function<bool(ScriptedCleanDlg&)> m_script;
    // When set, receives a handle of the test's own on the worker. Only for purges long
    // enough that the worker is still at work when its handle is copied.
    UniqueKernelHandle* m_pWorkerCopy = nullptr;

protected:
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnScript(const Message& m);
};
