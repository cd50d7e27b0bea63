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

// The login panel's two buttons and the frame come first, as the panel is made before the
// frame's one paint. The game window's band follows: the first hand-off would otherwise
// decode it while the player waits for the game, and by then the thread is long done.
std::vector<UINT> CLoginApp::ArtDecodedAhead() {
    std::vector<UINT> ids{IDP_LOGIN_MINIMIZE, IDP_LOGIN_CLOSE, IDP_LOGIN_FRAME};
    const std::vector<UINT> band = CGameDialog::BandStrips();
    ids.insert(ids.end(), band.begin(), band.end());
    return ids;
}

// The whole life of the process: the login frame's modal run is the only message loop,
// and everything after it is the clean-up in a fixed order.
BOOL CLoginApp::InitInstance() {
    // The art decodes beside everything that comes before the login window's one paint.
    CPngDecodeWorker art(AfxGetResourceHandle(), ArtDecodedAhead());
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
