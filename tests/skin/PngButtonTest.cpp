#include "framework/CDataExchange.h"
#include "framework/CDialogEx.h"
#include "framework/DeviceContexts.h"
#include "res/resource.h"
#include "skin/CPngButton.h"
#include "tests/skin/SkinTestSupport.h"
#include "tests/skin/test_resources.h"
#include <functional>
#include <vector>

namespace {

TEST(PngButtonState, PressedWinsOverHoverWhichWinsOverNormal) {
    const struct {
        UINT itemState;
        bool hover;
        int state;
    } cases[] = {
        {0, false, 0},
        {0, true, 1},
        {ODS_SELECTED, false, 2},
        {ODS_SELECTED, true, 2},
        {ODS_FOCUS, false, 0},
        {ODS_FOCUS | ODS_DISABLED, true, 1},
        {ODS_SELECTED | ODS_FOCUS | ODS_DISABLED, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "itemState " << c.itemState << " hover " << c.hover);
        EXPECT_EQ(CPngButton::ChooseState(c.itemState, c.hover), c.state);
    }
}

// The confirmation template with its OK button bound to a CPngButton, recording the
// button's notifications.
class ButtonHost : public CDialogEx {
public:
    ButtonHost() : CDialogEx(IDD_CONFIRM_DIALOG) {}
    CPngButton m_button;
    std::vector<WORD> m_notifications;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_CONFIRM_OK)
            m_notifications.push_back(HIWORD(wParam));
        return CDialogEx::WindowProc(message, wParam, lParam);
    }

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_CONFIRM_OK, m_button); }
};

class PngButton : public GdiplusTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.Create(IDD_CONFIRM_DIALOG));
        m_host.MoveWindow(300, 200, 256, 110);
        m_button = m_host.m_button.m_hWnd;
        ASSERT_NE(m_button, nullptr);
        // The template places the button in dialog units, which follow the dialog font;
        // the cases want it whole inside the host whatever font the system substitutes.
        ::MoveWindow(m_button, 40, 40, 60, 26, FALSE);
        StartGdiplusForButton(m_host.m_button);
    }

    RECT ButtonRectInHost() const {
        RECT rc;
        ::GetWindowRect(m_button, &rc);
        ::MapWindowPoints(nullptr, m_host.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    ButtonHost m_host;
    HWND m_button = nullptr;
};

TEST_F(PngButton, BindingMakesTheButtonOwnerDrawnAndGdiplusStartsForIt) {
    EXPECT_EQ(::GetWindowLongW(m_button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_NE(m_host.m_button.m_gdiplusToken, 0u);
}

// Every strip sizes its button to one state, in place; a strip that is missing or does
// not decode leaves a button of 0 x 0 that draws nothing.
TEST_F(PngButton, SetImageSizesTheButtonToOneStateAndKeepsItsPlace) {
    const struct {
        UINT id;
        int width;
        int stateHeight;
    } cases[] = {
        {IDP_LOGIN_CLOSE, 54, 54},    {IDP_LOGIN_MINIMIZE, 39, 39}, {IDP_CONFIRM_OK, 74, 26},
        {IDP_CONFIRM_CANCEL, 74, 26}, {IDP_BTN_BOSS, 106, 30},      {IDP_BTN_CLOSE, 30, 30},
        {IDP_BTN_FULL, 64, 30},       {IDP_BTN_MAX, 29, 30},        {IDP_BTN_MIN, 29, 30},
        {IDP_BTN_NORMAL, 29, 30},     {IDP_BTN_REFRESH, 82, 30},    {IDP_BTN_SERVER, 61, 30},
        {IDP_BTN_CLEAN, 87, 30},      {IDP_TEST_STRIP_121, 30, 30}, {IDP_TEST_NOT_AN_IMAGE, 0, 0},
        {IDP_TEST_MISSING, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_host.m_button.MoveWindow(11, 17, 5, 5);
        ::SetWindowPos(m_button, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

        m_host.m_button.SetImage(c.id);

        EXPECT_EQ(m_host.m_button.m_nImageWidth, c.width);
        EXPECT_EQ(m_host.m_button.m_nStateHeight, c.stateHeight);
        const RECT rc = ButtonRectInHost();
        EXPECT_EQ(rc.left, 11);
        EXPECT_EQ(rc.top, 17);
        EXPECT_EQ(rc.right - rc.left, c.width);
        EXPECT_EQ(rc.bottom - rc.top, c.stateHeight);
        // Resizing also brings the button to the top of its siblings.
        EXPECT_EQ(::GetWindow(m_host.m_hWnd, GW_CHILD), m_button);
    }
}

TEST_F(PngButton, StripOf121RowsHas30RowStates) {
    m_host.m_button.SetImage(IDP_TEST_STRIP_121);
    EXPECT_EQ(m_host.m_button.m_nImageHeight, 121);
    EXPECT_EQ(m_host.m_button.m_nStateHeight, 30);
}

TEST_F(PngButton, EveryHitTestAreaShowsTheHandCursor) {
    HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    for (int hitTest : {HTCLIENT, HTNOWHERE, HTBORDER, HTERROR}) {
        SCOPED_TRACE(hitTest);
        ::SetCursor(arrow);
        EXPECT_EQ(::SendMessageW(m_button, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_button),
                                 MAKELPARAM(hitTest, WM_MOUSEMOVE)),
                  TRUE);
        EXPECT_EQ(::GetCursor(), hand);
    }
}

// The second click of a double-click presses the button like the first, so the owner
// hears two clicks and no double-click.
TEST_F(PngButton, DoubleClickGivesTwoClicks) {
    m_host.m_button.SetImage(IDP_CONFIRM_OK);
    const LPARAM inside = MAKELPARAM(5, 5);
    ::SendMessageW(m_button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    ::SendMessageW(m_button, WM_LBUTTONUP, 0, inside);
    ::SendMessageW(m_button, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    ::SendMessageW(m_button, WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(m_host.m_notifications, (std::vector<WORD>{BN_CLICKED, BN_CLICKED}));
}

// The pointer resting on the button brings the hover look through mouse tracking, and
// leaving takes it away and disarms the tracking.
TEST_F(PngButton, PointerRestingOnTheButtonHoversAndLeavingEndsIt) {
    m_host.m_button.SetImage(IDP_CONFIRM_OK);
    RECT rc;
    ::GetWindowRect(m_button, &rc);
    ::SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return m_host.m_button.m_bHover != FALSE; }));
    EXPECT_TRUE(m_host.m_button.m_bTracking);

    ::SetCursorPos(rc.left - 100, rc.top - 100);
    EXPECT_TRUE(
        PumpUntil([&] { return !m_host.m_button.m_bHover && !m_host.m_button.m_bTracking; }));
}

// Each case leaves the button in a look that shows one state of the test strip:
// pressed over hover over normal, the pressed look ending where it began, and the
// disabled state not looked at.
TEST_F(PngButton, ButtonShowsTheStateOfItsLook) {
    const COLORREF kNormal = RGB(200, 0, 0);
    const COLORREF kHover = RGB(0, 200, 0);
    const COLORREF kPressed = RGB(0, 0, 200);
    auto send = [](UINT message, WPARAM wParam = 0) {
        return [=](HWND button) { ::SendMessageW(button, message, wParam, 0); };
    };
    auto disable = [](HWND button) { ::EnableWindow(button, FALSE); };
    const struct {
        const char* what;
        std::vector<std::function<void(HWND)>> steps;
        COLORREF shown;
    } cases[] = {
        {"normal", {}, kNormal},
        {"hover", {send(WM_MOUSEHOVER)}, kHover},
        {"pressed", {send(BM_SETSTATE, TRUE)}, kPressed},
        {"pressed while hovering", {send(WM_MOUSEHOVER), send(BM_SETSTATE, TRUE)}, kPressed},
        {"released while hovering",
         {send(WM_MOUSEHOVER), send(BM_SETSTATE, TRUE), send(BM_SETSTATE, FALSE)},
         kHover},
        {"left", {send(WM_MOUSEHOVER), send(WM_MOUSELEAVE)}, kNormal},
        {"disabled while hovering", {send(WM_MOUSEHOVER), disable}, kHover},
    };
    m_host.m_button.SetImage(IDP_TEST_STRIP_121);
    CWindowDC dc(m_button, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::EnableWindow(m_button, TRUE);
        ::SendMessageW(m_button, BM_SETSTATE, FALSE, 0);
        ::SendMessageW(m_button, WM_MOUSELEAVE, 0, 0);
        ::UpdateWindow(m_button);
        // Black until the button paints again, so no earlier look can pass for this one.
        RECT all{0, 0, 30, 30};
        ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));

        for (const auto& step : c.steps)
            step(m_button);
        ::InvalidateRect(m_button, nullptr, TRUE);
        ::UpdateWindow(m_button);

        // First and last row of the state: exactly its 30 rows are drawn.
        EXPECT_EQ(::GetPixel(dc.Get(), 15, 0), c.shown);
        EXPECT_EQ(::GetPixel(dc.Get(), 15, 29), c.shown);
    }
}

} // namespace
