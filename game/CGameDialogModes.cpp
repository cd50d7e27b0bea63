#include "framework/WorkArea.h"
#include "game/CGameDialog.h"
#include "res/resource.h"

// Centred on the work area of its monitor: the owner, the login window, is hidden by now.
void CGameDialog::PlaceNormal() {
    MoveWindow(0, 0, NormalWidth, NormalHeight, TRUE);
    CenterWindow();
    m_browser.MoveWindow(0, TitleBandHeight, NormalWidth, NormalHeight - TitleBandHeight, TRUE);
}

// Over the work area of its monitor, wherever the taskbar is: one along the top or the
// left edge must not cover the band.
void CGameDialog::PlaceMaximized() {
    const RECT work = WorkAreaOf(m_hWnd);
    const int width = work.right - work.left;
    const int height = work.bottom - work.top;
    MoveWindow(work.left, work.top, width, height, TRUE);
    m_browser.MoveWindow(0, TitleBandHeight, width, height - TitleBandHeight, TRUE);
}

// The resize keeps the pixels the band left behind; they are erased so that they do not
// show until the page covers the whole window (never, while no page has loaded yet).
void CGameDialog::PlaceFullScreen() {
    RECT screen{};
    ::GetClientRect(::GetDesktopWindow(), &screen);
    MoveWindow(0, 0, screen.right, screen.bottom, TRUE);
    m_browser.MoveWindow(0, 0, screen.right, screen.bottom, TRUE);
    InvalidateRect(nullptr, TRUE);
}

// Restore and maximise share one place; the mode says which of them shows.
void CGameDialog::ShowTitleBar(int nCmdShow) {
    ::ShowWindow(GetDlgItem(IDC_GAME_LOGO), nCmdShow);
    for (CPngButton* button :
         {&m_btnClose, &m_btnMin, &m_btnFull, &m_btnBoss, &m_btnRefresh, &m_btnServer, &m_btnClean})
        button->ShowWindow(nCmdShow);
    if (nCmdShow == SW_SHOW) {
        const bool normal = m_nMode == Mode::Normal;
        m_btnMax.ShowWindow(normal ? SW_SHOW : SW_HIDE);
        m_btnNormal.ShowWindow(normal ? SW_HIDE : SW_SHOW);
    } else {
        m_btnNormal.ShowWindow(nCmdShow);
        m_btnMax.ShowWindow(nCmdShow);
    }
}

void CGameDialog::ApplyMode() {
    m_shownAt = 0; // the window's place is ours again, see OnWindowPosChanged
    switch (m_nMode) {
    case Mode::FullScreen:
        ShowTitleBar(SW_HIDE);
        PlaceFullScreen();
        break;
    case Mode::Maximized:
        ShowTitleBar(SW_SHOW);
        PlaceMaximized();
        LayoutTitleBar();
        break;
    case Mode::Normal:
        ShowTitleBar(SW_SHOW);
        PlaceNormal();
        LayoutTitleBar();
        break;
    default:
        break;
    }
}

void CGameDialog::ToggleMaximize() {
    if (m_nMode == Mode::Maximized)
        m_nMode = Mode::Normal;
    else if (m_nMode == Mode::Normal)
        m_nMode = Mode::Maximized;
    ApplyMode();
}

void CGameDialog::OnBtnFull() {
    m_nMode = Mode::FullScreen;
    ShowTitleBar(SW_HIDE);
    PlaceFullScreen();
}

// F11 leaves full screen for the maximised mode, whatever mode came before.
void CGameDialog::ToggleFullScreen() {
    if (!IsWindowVisible())
        return;
    m_nMode = m_nMode == Mode::FullScreen ? Mode::Maximized : Mode::FullScreen;
    ApplyMode();
}

// Every size change of a visible window (a restore from the taskbar included) puts the
// mode's geometry back; the moves inside deliver one nested, idempotent size message.
void CGameDialog::OnSize(UINT, SIZE) {
    if (IsWindowVisible())
        ApplyMode();
}

// A window manager may place a window anew each time it is mapped, whatever place the
// program gave it: under Openbox, Wine's game window now and then comes back from the boss
// key at the screen's corner, seconds later on a busy machine. A move in the moments after
// the boss key showed the window, before the program placed it again and before the player
// began a move of their own, is that placement: the normal window goes back where it was
// hidden, the others where their mode puts them. On Windows no such move comes.
void CGameDialog::OnWindowPosChanged(const WINDOWPOS& pos) {
    constexpr ULONGLONG kPlacementMs = 3000;
    const bool placedJustNow = m_shownAt && ::GetTickCount64() - m_shownAt < kPlacementMs;
    if (!placedJustNow || (pos.flags & SWP_NOMOVE) || !IsWindowVisible() || IsIconic())
        return;
    if (m_nMode != Mode::Normal)
        ApplyMode();
    else if (pos.x != m_rcHidden.left || pos.y != m_rcHidden.top)
        SetWindowPos(nullptr, m_rcHidden.left, m_rcHidden.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CGameDialog::OnEnterSizeMove() {
    m_shownAt = 0;
}

void CGameDialog::OnLButtonDblClk(POINT) {
    ToggleMaximize();
}

// The band drags the window like a caption, but only in the normal mode.
void CGameDialog::OnLButtonDown(POINT point) {
    m_shownAt = 0; // a drag of the player's is never undone, see OnWindowPosChanged
    if (m_nMode == Mode::Normal)
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}
