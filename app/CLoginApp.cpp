#include "app/CLoginApp.h"
#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "framework/COccManager.h"
#include "game/CGameDialog.h"
#include "login/CLoginDlg.h"
#include <commctrl.h>
#include <gdiplus.h>
#include <ole2.h>

CLoginApp theApp;

CLoginApp::CLoginApp() {
    m_dwRestartManagerSupportFlags = 1;
}

CLoginApp::~CLoginApp() = default;

// The whole life of the process: the login frame's modal run is the only message loop,
// and everything after it is the clean-up in a fixed order.
BOOL CLoginApp::InitInstance() {
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof(icc);
    icc.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&icc);

    CWinApp::InitInstance();
    // The hosted browsers need a single-threaded apartment on this thread.
    ::OleInitialize(nullptr);

    auto* occManager = new CCustomOccManager;
    m_pExternal = new CImpIDispatch;
    CCustomControlSite::SetExternal(m_pExternal);
    AfxEnableControlContainer(occManager);

    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);

    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    {
        CLoginDlg dlg(*this);
        SetLoginWindow(&dlg);
        dlg.DoModal();
        SetLoginWindow(nullptr);
    } // the login window's object takes its panel along
    DestroyGameWindow();
    CCustomControlSite::SetExternal(nullptr);
    delete m_pExternal;
    m_pExternal = nullptr;
    return FALSE;
}

int CLoginApp::ExitInstance() {
    return CWinApp::ExitInstance();
}
