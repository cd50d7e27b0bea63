#pragma once
#include "framework/CWinApp.h"
#include "game/IGameWindowOwner.h"
#include "login/ILoginWindowOwner.h"
#include <memory>
#include <vector>

class CGameDialog;
class CImpIDispatch;
class CLoginDlg;
class CPngDecodeWorker;

// The application runs the login window and owns the one game window: it opens the game
// for the login window and takes it down again for the game window's server choice.
class CLoginApp : public CWinApp, public ILoginWindowOwner, public IGameWindowOwner {
public:
    CLoginApp();
    ~CLoginApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The login window the game goes back to; also the main window.
    void SetLoginWindow(CLoginDlg* login);
    // The one game window, made hidden on first use.
    CGameDialog* GetGameWindow();
    // Ends the game window, if there is one: the object gives back its hot keys, icon and
    // band texture, and its window goes.
    void DestroyGameWindow();

    void OpenGameWindow(const wchar_t* url) override;
    bool IsGameShown() const override;
    void ReturnToServerChoice() override;
    CPngDecodeWorker* ArtDecoder() const override { return m_pArtDecoder; }
    // The art the application decodes on a thread of its own from its start, in the order
    // it is needed.
    static std::vector<UINT> ArtDecodedAhead();

    ULONG_PTR m_gdiplusToken = 0;
    CImpIDispatch* m_pExternal = nullptr;
    CGameDialog* m_pGameWindow = nullptr; // observes m_gameWindow

private:
    std::unique_ptr<CGameDialog> m_gameWindow;
    CLoginDlg* m_pLoginWindow = nullptr;
    CPngDecodeWorker* m_pArtDecoder = nullptr; // while InitInstance runs
};

extern CLoginApp theApp;
