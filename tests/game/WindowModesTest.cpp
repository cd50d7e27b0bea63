/*
 * Drives the game window through its display modes by sending it commands, hotkey messages and
 * mouse messages directly, then checks the window, browser and band against geometry worked out
 * separately from the monitor's work area and the screen size. LayoutFor gives the expected
 * placement for each mode, and ExpectLayout compares the window with it. Apply turns each test
 * input into one message, so parameterised tables of steps can describe whole transitions. Each
 * fixture destroys the game window in TearDown, so every test opens a new one with ShowGameWindow,
 * which starts maximised.
 */
#include "app/CLoginApp.h"
#include "game/CGameDialog.h"
#include "res/resource.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/GameWindowTestAccess.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The controls that are visible exactly when the band is. The restore and maximise buttons are
// checked apart, because only one of them is shown at a time.
const int kBandControls[] = {IDC_GAME_LOGO, IDC_GAME_CLOSE,   IDC_GAME_MIN,    IDC_GAME_FULL,
                             IDC_GAME_BOSS, IDC_GAME_REFRESH, IDC_GAME_SERVER, IDC_GAME_CLEAN};

// The work area of the window's monitor, as the system reports it.
RECT MonitorWorkArea(HWND hwnd) {
    // GetMonitorInfoW needs cbSize set first. MONITOR_DEFAULTTOPRIMARY measures a window that lies
    // off every monitor against the primary one.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// Where a mode puts things, worked out from the screen and the work area alone.
struct Layout {
    // In screen coordinates.
    RECT window;
    RECT browser; // in the window's client coordinates
    // Whether the band controls are visible.
    bool band;
    // Restore is shown in Maximized and maximise in Normal. Neither is shown in full screen, where
    // there is no band.
    bool restore;
    bool maximize;
};

// With a taskbar at the top, the work area is {0, 40, 1920, 1080}. Maximized then gives the window
// (0, 40, 1920, 1040) and the browser (0, 30, 1920, 1010) below the 30-pixel band. Any mode other
// than these two gets the whole primary screen, ignoring the work area.
Layout LayoutFor(CGameDialog::Mode mode, HWND hwnd) {
    const RECT work = MonitorWorkArea(hwnd);
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    switch (mode) {
    case CGameDialog::Mode::Maximized:
        // Over the work area from its own corner, so a taskbar at the top or the left
        // covers nothing of the band.
        return {XYWH(work.left, work.top, workWidth, workHeight),
                XYWH(0, 30, workWidth, workHeight - 30), true, true, false};
    case CGameDialog::Mode::Normal:
        // Centred on the work area.
        return {XYWH((work.left + work.right - 1000) / 2, (work.top + work.bottom - 700) / 2, 1000,
                     700),
                XYWH(0, 30, 1000, 670), true, false, true};
    default: {
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        return {XYWH(0, 0, width, height), XYWH(0, 0, width, height), false, false, false};
    }
    }
}

void ExpectLayout(CGameDialog& game, CGameDialog::Mode mode) {
    const Layout expected = LayoutFor(mode, game.m_hWnd);
    // The recorded mode is checked as well, so a window that is placed right but records the wrong
    // mode still fails.
    EXPECT_EQ(Inside(game).m_nMode, mode);
    EXPECT_EQ(WindowRect(game.m_hWnd), expected.window);
    EXPECT_EQ(ChildRect(Inside(game).m_browser.m_hWnd), expected.browser);
    for (int id : kBandControls)
        EXPECT_EQ(HasVisibleStyle(game.GetDlgItem(id)), expected.band) << "control " << id;
    EXPECT_EQ(HasVisibleStyle(Inside(game).m_btnNormal.m_hWnd), expected.restore);
    EXPECT_EQ(HasVisibleStyle(Inside(game).m_btnMax.m_hWnd), expected.maximize);
}

// WM_HOTKEY carries the hotkey id in wParam, the modifiers (0, none) in the low word of lParam and
// the virtual key in the high word. The id must be the one the window uses.
void PressHotKey(HWND hwnd, int id, UINT virtualKey) {
    ::SendMessageW(hwnd, WM_HOTKEY, id, MAKELPARAM(0, virtualKey));
}

class GameWindowModes : public testing::Test {
protected:
    // Each test then opens a new game window rather than inheriting one in some mode.
    void TearDown() override { theApp.DestroyGameWindow(); }
};

struct WorkAreaCase {
    const char* name;
    RECT area;
};

class WorkAreaGeometry : public testing::TestWithParam<WorkAreaCase> {
protected:
    void TearDown() override { theApp.DestroyGameWindow(); }
};

// Checks Maximized, Normal, Maximized again and then FullScreen, so going back to Maximized from
// Normal is covered under each work area too.
TEST_P(WorkAreaGeometry, EveryModePlacesWindowBrowserAndBand) {
    WorkAreaOverride workArea(GetParam().area);
    CGameDialog* game = ShowGameWindow();
    ExpectLayout(*game, CGameDialog::Mode::Maximized);

    SendCommand(game->m_hWnd, IDC_GAME_NORMAL);
    ExpectLayout(*game, CGameDialog::Mode::Normal);

    SendCommand(game->m_hWnd, IDC_GAME_MAX);
    ExpectLayout(*game, CGameDialog::Mode::Maximized);

    SendCommand(game->m_hWnd, IDC_GAME_FULL);
    ExpectLayout(*game, CGameDialog::Mode::FullScreen);
}

// With the taskbar on the left, the area starts at 60. Maximized is then 1860 wide from x 60, and
// Normal's left is (60 + 1920 - 1000) / 2 = 490.
INSTANTIATE_TEST_SUITE_P(TaskbarPlaces, WorkAreaGeometry,
                         testing::Values(WorkAreaCase{"Bottom", {0, 0, 1920, 1040}},
                                         WorkAreaCase{"NoTaskbar", {0, 0, 1920, 1080}},
                                         WorkAreaCase{"Top", {0, 40, 1920, 1080}},
                                         WorkAreaCase{"Left", {60, 0, 1920, 1080}}),
                         RowName());

// Left edges from the client's right edge and widths, as the shipped strips give them.
struct BandSlot {
    int id;
    // The button's left edge is client.right minus this.
    int fromRight;
    int width;
    // The image width the button reports. Boss, clean and refresh sit 2 pixels narrower than their
    // images.
    int stripWidth;
};

// Normal and maximise share a slot at 61, because only one of them shows.
const BandSlot kBandSlots[] = {
    {IDC_GAME_CLOSE, 32, 30, 30},  {IDC_GAME_NORMAL, 61, 29, 29},   {IDC_GAME_MAX, 61, 29, 29},
    {IDC_GAME_MIN, 90, 29, 29},    {IDC_GAME_FULL, 194, 64, 64},    {IDC_GAME_BOSS, 298, 104, 106},
    {IDC_GAME_CLEAN, 383, 85, 87}, {IDC_GAME_REFRESH, 463, 80, 82}, {IDC_GAME_SERVER, 526, 61, 61},
};

// At a client width of 1000, server is at 1000 - 526 = 474, close at 1000 - 32 = 968 and maximise
// at 1000 - 61 = 939, as the test below also states.
void ExpectBand(CGameDialog& game) {
    RECT client{};
    ::GetClientRect(game.m_hWnd, &client);
    for (const BandSlot& slot : kBandSlots) {
        // FromHandlePermanent gives null when no MFC object is attached to the control, and that
        // is asserted before the pointer is used.
        auto* button =
            static_cast<CPngButton*>(CWnd::FromHandlePermanent(game.GetDlgItem(slot.id)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_nImageWidth, slot.stripWidth) << "button " << slot.id;
        EXPECT_EQ(ChildRect(button->m_hWnd), XYWH(client.right - slot.fromRight, 0, slot.width, 30))
            << "button " << slot.id;
    }
    EXPECT_EQ(ChildRect(game.GetDlgItem(IDC_GAME_LOGO)), XYWH(0, 0, 83, 30));
}

TEST_F(GameWindowModes, BandAtClientWidth1000PutsServerAt474AndCloseAt968) {
    CGameDialog* game = ShowGameWindow();
    SendCommand(game->m_hWnd, IDC_GAME_NORMAL);
    RECT client{};
    ::GetClientRect(game->m_hWnd, &client);
    // The client is exactly 1000 wide in Normal, the window's own width, so every offset below is
    // measured from 1000.
    ASSERT_EQ(client.right, 1000);
    EXPECT_EQ(ChildRect(Inside(game).m_btnServer.m_hWnd).left, 474);
    EXPECT_EQ(ChildRect(Inside(game).m_btnClose.m_hWnd).left, 968);
    EXPECT_EQ(ChildRect(Inside(game).m_btnMax.m_hWnd).left, 939);
    ExpectBand(*game);
}

TEST_F(GameWindowModes, BandFollowsTheRightEdgeWhenMaximized) {
    CGameDialog* game = ShowGameWindow();
    // The maximised client is as wide as the work area, so the same offsets check the band against
    // the right edge of a wider client.
    ExpectBand(*game);
}

enum class Input { None, F10, F11, DoubleClick, Restore, Maximize, FullScreen, Boss };

struct Step {
    Input input;
    CGameDialog::Mode mode;
    // A step that hides the window checks instead that its rectangle has not moved.
    bool visible;
};

struct TransitionCase {
    const char* name;
    std::vector<Step> steps;
};

void Apply(CGameDialog& game, Input input) {
    switch (input) {
    case Input::None:
        break;
    case Input::F10:
        PressHotKey(game.m_hWnd, Inside(game).m_nHotKeyBoss, VK_F10);
        break;
    case Input::F11:
        PressHotKey(game.m_hWnd, Inside(game).m_nHotKeyFullScreen, VK_F11);
        break;
    case Input::DoubleClick:
        ::SendMessageW(game.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 12));
        break;
    case Input::Restore:
        SendCommand(game.m_hWnd, IDC_GAME_NORMAL);
        break;
    case Input::Maximize:
        SendCommand(game.m_hWnd, IDC_GAME_MAX);
        break;
    case Input::FullScreen:
        SendCommand(game.m_hWnd, IDC_GAME_FULL);
        break;
    case Input::Boss:
        SendCommand(game.m_hWnd, IDC_GAME_BOSS);
        break;
    }
}

class ModeTransitions : public testing::TestWithParam<TransitionCase> {
protected:
    void TearDown() override { theApp.DestroyGameWindow(); }
};

TEST_P(ModeTransitions, EachInputLeadsToItsModeAndGeometry) {
    CGameDialog* game = ShowGameWindow();
    int stepNumber = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++stepNumber));
        // Taken before the input, so a hiding step can show the window was not moved while it was
        // hidden.
        const RECT before = WindowRect(game->m_hWnd);
        Apply(*game, step.input);
        EXPECT_EQ(game->IsWindowVisible() != FALSE, step.visible);
        if (step.visible)
            ExpectLayout(*game, step.mode);
        else
            EXPECT_EQ(WindowRect(game->m_hWnd), before);
        // Checked even for hidden steps, where ExpectLayout is skipped.
        EXPECT_EQ(Inside(game).m_nMode, step.mode);
    }
}

const CGameDialog::Mode kFull = CGameDialog::Mode::FullScreen;
const CGameDialog::Mode kMax = CGameDialog::Mode::Maximized;
const CGameDialog::Mode kNormal = CGameDialog::Mode::Normal;

INSTANTIATE_TEST_SUITE_P(
    Inputs, ModeTransitions,
    testing::Values(
        TransitionCase{"F11EntersAndLeavesFullScreen",
                       {{Input::F11, kFull, true}, {Input::F11, kMax, true}}},
        TransitionCase{
            "F11LeavesFullScreenForMaximizedEvenFromNormal",
            {{Input::Restore, kNormal, true}, {Input::F11, kFull, true}, {Input::F11, kMax, true}}},
        TransitionCase{
            "F11DoesNothingWhileHidden",
            {{Input::F10, kMax, false}, {Input::F11, kMax, false}, {Input::F10, kMax, true}}},
        TransitionCase{"DoubleClickTogglesMaximizedAndNormal",
                       {{Input::DoubleClick, kNormal, true}, {Input::DoubleClick, kMax, true}}},
        TransitionCase{"DoubleClickKeepsFullScreen",
                       {{Input::FullScreen, kFull, true}, {Input::DoubleClick, kFull, true}}},
        TransitionCase{"FullScreenButtonFromNormal",
                       {{Input::Restore, kNormal, true},
                        {Input::FullScreen, kFull, true},
                        {Input::F11, kMax, true}}},
        TransitionCase{"BossKeyKeepsModeAndPlace",
                       {{Input::Restore, kNormal, true},
                        {Input::F10, kNormal, false},
                        {Input::F10, kNormal, true},
                        {Input::Boss, kNormal, false},
                        {Input::F10, kNormal, true}}},
        TransitionCase{
            "BossKeyInFullScreen",
            {{Input::F11, kFull, true}, {Input::F10, kFull, false}, {Input::F10, kFull, true}}}),
    RowName());

struct DragCase {
    const char* name;
    // Input::None keeps the window maximised, as it opened.
    Input enter; // how the mode is reached from the initial maximised one
    bool drags;
};

class BandPress : public testing::TestWithParam<DragCase> {
protected:
    void TearDown() override { theApp.DestroyGameWindow(); }
};

// The drag is the caption press the window posts itself; it is taken out of the queue
// here so that no real move loop starts.
TEST_P(BandPress, StartsACaptionDragOnlyInNormalMode) {
    CGameDialog* game = ShowGameWindow();
    Apply(*game, GetParam().enter);
    // Handles what the mode change left queued, so that the peek below finds only what the press
    // posts.
    PumpPending();
    ::SendMessageW(game->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 12));
    MSG msg{};
    // Removing the message with PM_REMOVE keeps default handling from ever entering the move loop.
    // The filter matches only this window and WM_NCLBUTTONDOWN.
    const bool posted =
        ::PeekMessageW(&msg, game->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) != FALSE;
    ASSERT_EQ(posted, GetParam().drags);
    if (posted) {
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
        EXPECT_EQ(msg.lParam, MAKELPARAM(300, 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BandPress,
                         testing::Values(DragCase{"Normal", Input::Restore, true},
                                         DragCase{"Maximized", Input::None, false},
                                         DragCase{"FullScreen", Input::FullScreen, false}),
                         RowName());

TEST_F(GameWindowModes, ASizeChangePutsTheModeGeometryBack) {
    CGameDialog* game = ShowGameWindow();
    for (Input enter : {Input::Restore, Input::Maximize, Input::FullScreen}) {
        Apply(*game, enter);
        const CGameDialog::Mode mode = Inside(game).m_nMode;
        ::SetWindowPos(game->m_hWnd, nullptr, 37, 41, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        ExpectLayout(*game, mode);
    }
}

TEST_F(GameWindowModes, ASizeChangeWhileHiddenChangesNothing) {
    CGameDialog* game = ShowGameWindow();
    PressHotKey(game->m_hWnd, Inside(game).m_nHotKeyBoss, VK_F10);
    ASSERT_FALSE(game->IsWindowVisible());
    ::SetWindowPos(game->m_hWnd, nullptr, 37, 41, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    // While the window is hidden it keeps exactly the rectangle it was given.
    EXPECT_EQ(WindowRect(game->m_hWnd), XYWH(37, 41, 640, 480));
}

TEST_F(GameWindowModes, MinimiseAndRestoreCentreTheNormalWindowAgain) {
    CGameDialog* game = ShowGameWindow();
    SendCommand(game->m_hWnd, IDC_GAME_NORMAL);
    ::SetWindowPos(game->m_hWnd, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Moving the window keeps its size, so only its position is off-centre.
    ASSERT_EQ(WindowRect(game->m_hWnd), XYWH(10, 10, 1000, 700));

    SendCommand(game->m_hWnd, IDC_GAME_MIN);
    EXPECT_TRUE(game->IsIconic());
    game->ShowWindow(SW_RESTORE);
    PumpPending();
    EXPECT_FALSE(game->IsIconic());
    // Centred on the work area again, not left at (10, 10).
    ExpectLayout(*game, CGameDialog::Mode::Normal);
}

} // namespace
