#pragma once
#include <windows.h>
#include <vector>

// A template item whose class is a class id in braces: an ActiveX control for the
// control container to create once the dialog window exists.
struct DialogControlItem {
    CLSID clsid;
    UINT id;
    DWORD style;
    DWORD exStyle;
    RECT rcDialogUnits; // left, top, right, bottom
};

// A dialog template read from the resources and rewritten for the framework: its window
// class becomes the framework's dialog class, its ActiveX items are taken out and its
// WS_VISIBLE style is left for the dialog object to apply.
class DialogTemplate {
public:
    bool Load(HINSTANCE module, UINT id);
    bool Parse(const void* data, size_t size);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_buffer.data()); }
    const std::vector<DialogControlItem>& ControlItems() const { return m_controls; }
    bool Visible() const { return m_visible; }

    static const wchar_t* ClassName();

private:
    std::vector<WORD> m_buffer;
    std::vector<DialogControlItem> m_controls;
    bool m_visible = false;
};
