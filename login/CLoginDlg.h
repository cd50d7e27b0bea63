#pragma once
#include "framework/CDialogEx.h"
#include "login/ILoginWindowOwner.h"
#include "skin/CLayeredPngPainter.h"
#include <memory>

class CLoginActiveDlg;

// The login frame: a borderless window whose whole look is PNG 155 with per-pixel alpha.
// It keeps the login panel lying exactly over itself.
class CLoginDlg : public CDialogEx {
public:
    explicit CLoginDlg(ILoginWindowOwner& owner);
    ~CLoginDlg() override;

    HICON m_hIcon;
    std::unique_ptr<CLoginActiveDlg> m_pActiveDlg; // the panel, made with the window
    CLayeredPngPainter m_background;

    // Moving the login window after the mouse while its button is held. The window pressed,
    // the frame or the panel, captures the mouse and passes its mouse messages on here.
    void BeginDrag(HWND pressed);
    bool FollowDrag(); // false when no drag is on
    void EndDrag();
    void DragLost(HWND captor);

    // Back from the game: shown and active again, the login page asked for anew.
    void ComeBack();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    const MessageMap* GetMessageMap() const override;

private:
    LRESULT OnPaint(const Message& m);
    LRESULT OnQueryDragIcon(const Message& m);
    LRESULT OnCreate(const Message& m);
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnLButtonUp(POINT point);
    void OnCaptureChanged(HWND captor);
    void OnTimer(UINT_PTR id);
    void OnMove(POINT clientCorner);
    void OnShowWindow(bool shown);
    void OnClose();
    void OnWindowPosChanged(const WINDOWPOS& pos);
    void OnSize(UINT type, SIZE client);
    void ShowPanel();

    ILoginWindowOwner& m_owner;
    HWND m_hDragCaptor = nullptr; // the window holding the mouse while a drag is on
    POINT m_dragCursor{};
    POINT m_dragOrigin{};
};
