#pragma once
#include "login/CLoginActiveDlg.h"

// The login panel's browser, which the tests and the hand-off benchmark navigate as the
// login page itself would.
class LoginPanelTestAccess {
public:
    explicit LoginPanelTestAccess(CLoginActiveDlg& panel) : m_browser(panel.m_browser) {}

    CWebBrowser2& m_browser;
};

inline LoginPanelTestAccess Inside(CLoginActiveDlg& panel) {
    return LoginPanelTestAccess(panel);
}
inline LoginPanelTestAccess Inside(CLoginActiveDlg* panel) {
    return LoginPanelTestAccess(*panel);
}
inline LoginPanelTestAccess Inside(const std::unique_ptr<CLoginActiveDlg>& panel) {
    return LoginPanelTestAccess(*panel);
}
