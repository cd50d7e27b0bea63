#pragma once
#include "framework/CWinApp.h"

class CGameDialog;
class CImpIDispatch;

class CLoginApp : public CWinApp {
public:
    CLoginApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Ends the game window, if there is one: hot keys, icon and band texture released,
    // window destroyed, object freed.
    void DestroyGameWindow();

    ULONG_PTR m_gdiplusToken = 0;
    CImpIDispatch* m_pExternal = nullptr;
    CGameDialog* m_pGameWindow = nullptr;
};

extern CLoginApp theApp;
