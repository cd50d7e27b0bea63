#pragma once
#include "game/CGameDialog.h"

// The game window's parts as the tests see them, where what the window shows cannot tell
// them apart (its mode, which hot key ids it asked for, the icon's record).
class GameWindowTestAccess {
public:
    explicit GameWindowTestAccess(CGameDialog& game)
        : m_nHotKeyBoss(game.m_nHotKeyBoss), m_nHotKeyFullScreen(game.m_nHotKeyFullScreen),
          m_nMode(game.m_nMode), m_bmpTitle(game.m_bmpTitle), m_hIcon(game.m_hIcon),
          m_browser(game.m_browser), m_btnClose(game.m_btnClose), m_btnNormal(game.m_btnNormal),
          m_btnMin(game.m_btnMin), m_btnServer(game.m_btnServer), m_btnMax(game.m_btnMax),
          m_pToolTip(game.m_pToolTip), m_nid(game.m_nid), m_game(game) {}

    int& m_nHotKeyBoss;
    int& m_nHotKeyFullScreen;
    CGameDialog::Mode& m_nMode;
    CBitmap& m_bmpTitle;
    HICON& m_hIcon;
    CWebBrowser2& m_browser;
    CPngButton& m_btnClose;
    CPngButton& m_btnNormal;
    CPngButton& m_btnMin;
    CPngButton& m_btnServer;
    CPngButton& m_btnMax;
    std::unique_ptr<CToolTipCtrl>& m_pToolTip;
    NOTIFYICONDATAW& m_nid;

    // The boss key's action, without the key.
    void ToggleVisible() { m_game.ToggleVisible(); }

private:
    CGameDialog& m_game;
};

inline GameWindowTestAccess Inside(CGameDialog& game) {
    return GameWindowTestAccess(game);
}
inline GameWindowTestAccess Inside(CGameDialog* game) {
    return GameWindowTestAccess(*game);
}
