#include "app/CLoginApp.h"
#include "app/CLauncherStartup.h"
#include "game/CGameDialog.h"
#include "login/CLoginDlg.h"
#include "res/resource.h"
#include "skin/CPngDecodeWorker.h"

CLoginApp theApp;

CLoginApp::CLoginApp() {
    m_dwRestartManagerSupportFlags = 1;
}

CLoginApp::~CLoginApp() = default;

// The whole life of the process: the login frame's modal run is the only message loop,
// and everything after it is the clean-up in a fixed order.
BOOL CLoginApp::InitInstance() {
    // The login window's art decodes beside everything that comes before its one paint:
    // the panel's two buttons first, as the panel is made before the frame paints.
    CPngDecodeWorker art(AfxGetResourceHandle(),
                         {IDP_LOGIN_MINIMIZE, IDP_LOGIN_CLOSE, IDP_LOGIN_FRAME});
    m_pArtDecoder = &art;
    CWinApp::InitInstance();
    const CLauncherStartup startup(&art);
    m_pExternal = startup.External();
    m_gdiplusToken = startup.GdiplusToken();

    SetRegistryKey(L"应用程序向导生成的本地应用程序");

    {
        CLoginDlg dlg(*this);
        SetLoginWindow(&dlg);
        dlg.DoModal();
        SetLoginWindow(nullptr);
    } // the login window's object takes its panel along
    DestroyGameWindow();
    m_pArtDecoder = nullptr;
    m_pExternal = nullptr; // goes with the start-up, next
    return FALSE;
}

int CLoginApp::ExitInstance() {
    return CWinApp::ExitInstance();
}
