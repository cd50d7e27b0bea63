#include "skin/CPngButton.h"
#include "framework/CWinApp.h"
#include "skin/CPngStripCache.h"
#include "skin/LoadPngImage.h"
#include <commctrl.h>
#include <gdiplus.h>

CPngButton::CPngButton() = default;

// The surface draws on the window DC, so both go before the DC is given back.
CPngButton::~CPngButton() {
    m_pImage.reset();
    m_pGraphics.reset();
}

const MessageMap* CPngButton::GetMessageMap() const {
    static const MessageMap map(CButton::GetMessageMap(),
                                {
                                    BeforeDefault<WM_MOUSEMOVE>(&CPngButton::OnMouseMove),
                                    InsteadOfDefault<WM_MOUSEHOVER>(&CPngButton::OnMouseHover),
                                    InsteadOfDefault<WM_MOUSELEAVE>(&CPngButton::OnMouseLeave),
                                    BeforeDefault<WM_LBUTTONDOWN>(&CPngButton::OnLButtonDown),
                                    BeforeDefault<WM_LBUTTONUP>(&CPngButton::OnLButtonUp),
                                    OnMessage(WM_SETCURSOR, &CPngButton::OnSetCursor),
                                    OnMessage(WM_ERASEBKGND, &CPngButton::OnEraseBkgnd),
                                });
    return &map;
}

void CPngButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

// A strip that is missing or does not decode leaves sizes of 0: the button shrinks to
// nothing until its owner places it, and draws nothing.
void CPngButton::SetImage(UINT id) {
    HMODULE module = AfxGetResourceHandle();
    if (CPngStripCache* cache = CPngStripCache::Current())
        m_pImage = cache->Get(module, id);
    else
        m_pImage = LoadPngImage(module, static_cast<WORD>(id));
    m_nImageWidth = m_pImage ? static_cast<int>(m_pImage->GetWidth()) : 0;
    m_nImageHeight = m_pImage ? static_cast<int>(m_pImage->GetHeight()) : 0;
    m_nStateHeight = m_nImageHeight / 4;
    SetWindowPos(HWND_TOP, 0, 0, m_nImageWidth, m_nStateHeight, SWP_NOMOVE);

    // Made once and kept: a paint only picks a rectangle of the strip.
    auto windowDc = std::make_unique<CWindowDC>(m_hWnd, false);
    m_pGraphics.reset(new Gdiplus::Graphics(windowDc->Get()));
    m_windowDc = std::move(windowDc);
}

int CPngButton::ChooseState(UINT itemState, bool hover) {
    if (itemState & ODS_SELECTED)
        return 2;
    return hover ? 1 : 0;
}

// Draws on the window's own DC, not the request's: the state lands at the window's
// top-left corner, blended over what the screen holds there.
void CPngButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!m_pImage || !m_pGraphics)
        return;
    const int state = ChooseState(dis->itemState, m_bHover != FALSE);
    m_pGraphics->DrawImage(m_pImage.get(), Gdiplus::Rect(0, 0, m_nImageWidth, m_nStateHeight), 0,
                           state * m_nStateHeight, m_nImageWidth, m_nStateHeight,
                           Gdiplus::UnitPixel);
}

// The quick second click of a double-click presses the button again instead of being a
// double-click, which an owner-drawn button would only report.
LRESULT CPngButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDBLCLK)
        message = WM_LBUTTONDOWN;
    return CButton::DefWindowProc(message, wParam, lParam);
}

// Tracking is armed once per entry; a failed call is tried again at the next move.
void CPngButton::OnMouseMove(POINT) {
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_HOVER | TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        tme.dwHoverTime = 1;
        m_bTracking = ::_TrackMouseEvent(&tme);
    }
}

void CPngButton::OnMouseHover(POINT) {
    m_bHover = TRUE;
    Invalidate(TRUE);
}

void CPngButton::OnMouseLeave() {
    m_bTracking = FALSE;
    m_bHover = FALSE;
    Invalidate(TRUE);
}

void CPngButton::OnLButtonDown(POINT) {
    Invalidate(TRUE);
}

void CPngButton::OnLButtonUp(POINT) {
    Invalidate(TRUE);
}

LRESULT CPngButton::OnSetCursor(const Message&) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

LRESULT CPngButton::OnEraseBkgnd(const Message&) {
    return TRUE;
}

void StartGdiplusForButton(CPngButton& button) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&button.m_gdiplusToken, &input, nullptr) != Gdiplus::Ok)
        ::MessageBoxW(nullptr, L"Initialize GDI+ library failed", L"Error", MB_ICONERROR);
}
