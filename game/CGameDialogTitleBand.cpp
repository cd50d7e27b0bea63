#include "game/CGameDialog.h"
#include "framework/DeviceContexts.h"
#include "res/resource.h"

struct CGameDialog::ButtonArt {
    CPngButton CGameDialog::*button;
    UINT strip;
    const wchar_t* tip; // only the window-size buttons have one
};

// In set-up order.
const CGameDialog::ButtonArt CGameDialog::kButtonArt[] = {
    {&CGameDialog::m_btnClose, IDP_BTN_CLOSE, nullptr},
    {&CGameDialog::m_btnNormal, IDP_BTN_NORMAL, L"还原"},
    {&CGameDialog::m_btnMax, IDP_BTN_MAX, L"最大化"},
    {&CGameDialog::m_btnMin, IDP_BTN_MIN, L"最小化"},
    {&CGameDialog::m_btnFull, IDP_BTN_FULL, L"按F11进入/退出全屏"},
    {&CGameDialog::m_btnBoss, IDP_BTN_BOSS, nullptr},
    {&CGameDialog::m_btnRefresh, IDP_BTN_REFRESH, nullptr},
    {&CGameDialog::m_btnServer, IDP_BTN_SERVER, nullptr},
    {&CGameDialog::m_btnClean, IDP_BTN_CLEAN, nullptr},
};

std::vector<UINT> CGameDialog::BandStrips() {
    std::vector<UINT> strips;
    for (const ButtonArt& art : kButtonArt)
        strips.push_back(art.strip);
    return strips;
}

struct CGameDialog::BandSlot {
    CPngButton CGameDialog::*button;
    int gap;         // empty pixels to the right of the button
    int trim;        // strip columns cut off at the right
    bool sharePlace; // lies on the previous button's place
};

// From the right edge leftwards. Restore and maximise share one place; boss, clean and
// refresh hide the last two columns of their strips.
const CGameDialog::BandSlot CGameDialog::kBandSlots[] = {
    {&CGameDialog::m_btnClose, 2, 0, false},  {&CGameDialog::m_btnNormal, 0, 0, false},
    {&CGameDialog::m_btnMax, 0, 0, true},     {&CGameDialog::m_btnMin, 0, 0, false},
    {&CGameDialog::m_btnFull, 40, 0, false},  {&CGameDialog::m_btnBoss, 0, 2, false},
    {&CGameDialog::m_btnClean, 0, 2, false},  {&CGameDialog::m_btnRefresh, 0, 2, false},
    {&CGameDialog::m_btnServer, 2, 0, false},
};

void CGameDialog::InitTitleBar() {
    InitButtons();
    LayoutTitleBar();

    // No notify style: clicks on the logo reach the window, which drags and toggles on them.
    HWND logo = GetDlgItem(IDC_GAME_LOGO);
    m_bmpLogo.LoadBitmap(IDB_LOGO);
    ::SetWindowLongW(logo, GWL_STYLE,
                     ::GetWindowLongW(logo, GWL_STYLE) | SS_BITMAP | SS_CENTERIMAGE);
    ::SendMessageW(logo, STM_SETIMAGE, IMAGE_BITMAP,
                   reinterpret_cast<LPARAM>(m_bmpLogo.GetHandle()));
    ::MoveWindow(logo, 0, 0, 83, TitleBandHeight, TRUE);
}

void CGameDialog::InitButtons() {
    for (const ButtonArt& art : kButtonArt) {
        CPngButton& button = this->*art.button;
        StartGdiplusForButton(button);
        button.SetImage(art.strip);
        if (art.tip && m_pToolTip)
            m_pToolTip->AddTool(&button, art.tip);
    }
}

// Runs whatever the buttons' visibility; the band reads, from the left: logo, empty band,
// server, refresh, clean, boss, full screen, minimise, restore or maximise, close.
void CGameDialog::LayoutTitleBar() {
    RECT client{};
    GetClientRect(&client);
    int x = client.right;
    for (const BandSlot& slot : kBandSlots) {
        CPngButton& button = this->*slot.button;
        const int width = button.m_nImageWidth - slot.trim;
        if (!slot.sharePlace)
            x -= slot.gap + width;
        button.MoveWindow(x, 0, width, TitleBandHeight, TRUE);
    }
    InvalidateRect(nullptr, TRUE);
}

// The band is the texture stretched over the window's width; the logo and the buttons
// paint themselves over it. After a close request the texture is gone and the band keeps
// the dialog's background.
LRESULT CGameDialog::OnPaint(const Message&) {
    if (IsIconic()) {
        PaintMinimizedIcon(m_hIcon);
        return 0;
    }
    if (m_nMode != Mode::FullScreen) {
        CPaintDC dc(m_hWnd);
        const SIZE texture = m_bmpTitle.GetSize();
        if (texture.cx > 0) {
            CMemoryDC memory(dc.Get());
            memory.Select(m_bmpTitle.GetSafeHandle());
            RECT client{};
            GetClientRect(&client);
            ::StretchBlt(dc.Get(), 0, 0, client.right, TitleBandHeight, memory.Get(), 0, 0,
                         texture.cx, TitleBandHeight, SRCCOPY);
        }
    }
    return Default();
}
