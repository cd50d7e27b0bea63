#pragma once
#include "framework/MessageMap.h"
#include <windows.h>
#include <memory>

class COleControlSite;
class COleControlContainer;
class EventSinkMap;

// Object side of one window. An HWND is bound to its object when the window is created
// (or subclassed) and unbound at WM_NCDESTROY.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The container of the controls hosted in this window, made on first use.
    COleControlContainer& ControlContainer();
    // The container if one was made, or null.
    COleControlContainer* GetControlContainer() const { return m_pCtrlCont.get(); }
    // The site when this window is a hosted control, or null.
    COleControlSite* GetControlSite() const { return m_pCtrlSite; }

    static CWnd* FromHandlePermanent(HWND hwnd);
    // Offers a queued message to the PreTranslateMessage of its window and that window's
    // ancestors up to the top-level window; true when one of them consumed it.
    static BOOL WalkPreTranslateTree(MSG* msg);

    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    // Binds a hosted control's window without subclassing it: the control owns its procedure.
    void AttachControlSite(COleControlSite* site, HWND hwnd);
    // The control's window is gone or about to go: the object lets go of it and its site.
    void DetachControlSite();
    BOOL DestroyWindow();

    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual const MessageMap* GetMessageMap() const;
    // Browser and other control events this window handles, keyed by control and dispatch id.
    virtual const EventSinkMap* GetEventSinkMap() const { return nullptr; }
    LRESULT Default();

    // Thin wrappers; the hosted-control case goes through the control site.
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    BOOL MoveWindow(const RECT& rc, BOOL repaint = TRUE);
    BOOL ShowWindow(int cmdShow);
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
    void GetWindowRect(RECT* rc) const { ::GetWindowRect(m_hWnd, rc); }
    void GetClientRect(RECT* rc) const { ::GetClientRect(m_hWnd, rc); }
    void ScreenToClient(RECT* rc) const;
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(HWND alternateOwner = nullptr);
    // Moves this window so its top-left corner is the other's, keeping its own size.
    void MoveToCornerOf(const CWnd& other);
    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(const RECT* rc, BOOL erase = TRUE) {
        return ::InvalidateRect(m_hWnd, rc, erase);
    }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendMessageW(m_hWnd, msg, wp, lp);
    }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::PostMessageW(m_hWnd, msg, wp, lp);
    }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    HWND SetActiveWindow() { return ::SetActiveWindow(m_hWnd); }

protected:
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}

    // The window procedure of every window class the framework registers.
    static LRESULT CALLBACK StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The next object to bind: set just before a window of ours is created.
    static void SetCreatingWindow(CWnd* wnd);

    WNDPROC m_pfnSuper = nullptr; // the procedure default processing goes to

private:
    bool m_bSubclassed = false;
    COleControlSite* m_pCtrlSite = nullptr;            // set when this window is a hosted control
    std::unique_ptr<COleControlContainer> m_pCtrlCont; // controls hosted in this window

    void Attach(HWND hwnd);
    void Detach();
    LRESULT Dispatch(const MessageMapEntry& entry, const Message& m);
    LRESULT DispatchBuiltIn(const Message& m, bool* handled);

    friend LRESULT CallWindowObject(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};
