#pragma once
#include "browser/CWebBrowser2.h"
#include "framework/CBrush.h"
#include "framework/CDialogEx.h"
#include "login/ILoginWindowOwner.h"
#include "skin/CPngButton.h"
#include <oaidl.h>

class CLoginDlg;

// Colour-keyed panel over the login frame: the login page and the minimise and close
// buttons; everything else in it is the key colour and lets the frame show through.
class CLoginActiveDlg : public CDialogEx {
public:
    CLoginActiveDlg(CLoginDlg* frame, ILoginWindowOwner& owner);

    // The login page, http://<host>/quillmoor/loginexe/index.html.
    static const wchar_t* LoginPageAddress();
    // Asks the login page anew.
    void ReloadLoginPage();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColor) override;
    const MessageMap* GetMessageMap() const override;
    const EventSinkMap* GetEventSinkMap() const override;

private:
    // The tests and the hand-off benchmark drive the page's browser as the page would.
    friend class LoginPanelTestAccess;

    void OnMove(POINT clientCorner);
    LRESULT OnMouseActivate(const Message& m);
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT point);
    void OnCaptureChanged(HWND captor);
    void OnBtnMinimize();
    void OnBtnClose();

    void OnDocumentComplete(IDispatch* disp, VARIANT* url);
    void OnNavigateComplete2(IDispatch* disp, VARIANT* url);
    void OnBeforeNavigate2(IDispatch* disp, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                           VARIANT* postData, VARIANT* headers, BOOL* cancel);

    CLoginDlg* m_pOwner;
    COLORREF m_crKey = 0xFFFF; // pure yellow
    CBrush m_brKey;
    CWebBrowser2 m_browser;
    CPngButton m_btnMinimize;
    CPngButton m_btnClose;
    ILoginWindowOwner& m_owner;
};
