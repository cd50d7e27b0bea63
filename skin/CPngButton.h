#pragma once
#include "framework/CButton.h"
#include "framework/DeviceContexts.h"
#include <memory>

namespace Gdiplus {
class Image;
class Graphics;
} // namespace Gdiplus

// Owner-drawn push button painted from a PNG strip of four equal states stacked
// vertically (normal, hover, pressed, unused), with the hand cursor.
class CPngButton : public CButton {
public:
    CPngButton();
    ~CPngButton() override;

    // Loads strip `id` from the resource module and sizes the window to one state.
    void SetImage(UINT id);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    // 2 pressed, else 1 hover, else 0.
    static int ChooseState(UINT itemState, bool hover);

    ULONG_PTR m_gdiplusToken = 0;                   // written by the owner's GDI+ start-up
    std::shared_ptr<Gdiplus::Image> m_pImage;       // shared with the strip cache, if any
    std::unique_ptr<Gdiplus::Graphics> m_pGraphics; // on m_windowDc
    BOOL m_bTracking = FALSE;
    BOOL m_bHover = FALSE;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    int m_nStateHeight = 0;

protected:
    void PreSubclassWindow() override;
    const MessageMap* GetMessageMap() const override;

private:
    void OnMouseMove(POINT point);
    void OnMouseHover(POINT point);
    void OnMouseLeave();
    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);
    LRESULT OnSetCursor(const Message& m);
    LRESULT OnEraseBkgnd(const Message& m);

    std::unique_ptr<CWindowDC> m_windowDc;
};

// Starts GDI+ into the button's token, as every owner does before SetImage; a failure
// is shown to the user and set-up goes on.
void StartGdiplusForButton(CPngButton& button);
