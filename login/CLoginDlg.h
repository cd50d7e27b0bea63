#pragma once
#include "framework/CDialogEx.h"
#include "skin/CLayeredPngPainter.h"

class CLoginActiveDlg;

// The login frame: a borderless window whose whole look is PNG 155 with per-pixel alpha.
// It keeps the login panel lying exactly over itself.
class CLoginDlg : public CDialogEx {
public:
    CLoginDlg();

    HICON m_hIcon;
    BOOL m_bFrameLeads = 0; // 1 when the frame was hit-tested last, 0 when the panel was
    CLoginActiveDlg* m_pActiveDlg = nullptr;
    CLayeredPngPainter m_background;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnPaint(const Message& m);
    LRESULT OnQueryDragIcon(const Message& m);
    LRESULT OnCreate(const Message& m);
    LRESULT OnNcHitTest(const Message& m);
    LRESULT OnTimer(const Message& m);
    LRESULT OnMove(const Message& m);
    LRESULT OnShowWindow(const Message& m);
    LRESULT OnClose(const Message& m);
    LRESULT OnWindowPosChanged(const Message& m);
    LRESULT OnSize(const Message& m);
    void RaisePanel();
};
