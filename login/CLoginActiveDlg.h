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

    CLoginDlg* m_pOwner;
    COLORREF m_crKey = 0xFFFF; // pure yellow
    CBrush m_brKey;
    CWebBrowser2 m_browser;
    CPngButton m_btnMinimize;
    CPngButton m_btnClose;

    // The login page, http://<host>/quillmoor/loginexe/index.html.
    static const wchar_t* LoginPageAddress();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlColor) override;
    const MessageMap* GetMessageMap() const override;
    const EventSinkMap* GetEventSinkMap() const override;

private:
    LRESULT OnMove(const Message& m);
    LRESULT OnMouseActivate(const Message& m);
    LRESULT OnLButtonDown(const Message& m);
    LRESULT OnMouseMove(const Message& m);
    LRESULT OnLButtonUp(const Message& m);
    LRESULT OnCaptureChanged(const Message& m);
    void OnBtnMinimize();
    void OnBtnClose();

    void OnDocumentComplete(IDispatch* disp, VARIANT* url);
    void OnNavigateComplete2(IDispatch* disp, VARIANT* url);
    void OnBeforeNavigate2(IDispatch* disp, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                           VARIANT* postData, VARIANT* headers, BOOL* cancel);

    ILoginWindowOwner& m_owner;
};
