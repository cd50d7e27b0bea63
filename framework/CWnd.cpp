/*
 * Binds window objects to window handles through a window property and routes each message through
 * a thread-local stack of dispatch frames into the virtual WindowProc. WindowProc tries the
 * message map first, then built-in child notifications, then default processing. A
 * framework-created window is attached on its first message through the thread's creating pointer;
 * an existing window is subclassed, and its previous procedure serves as default processing. The
 * frames let a handler delete its own object: the destructor marks them dead, and later steps
 * check them before touching it. Hosted controls route moving, showing and destroying through
 * their site.
 */
#include "framework/CWnd.h"
#include "framework/COleControlContainer.h"
#include "framework/COleControlSite.h"
#include <utility>

namespace {

// Attach stores each object pointer under this property name, and FromHandlePermanent reads it
// back.
const wchar_t kWndProp[] = L"Quillmoor.CWnd";

// Set by SetCreatingWindow before a window is created. StdWndProc claims and clears it on the
// first message for a handle that has no object, so only one window is bound to it.
thread_local CWnd* t_creating = nullptr;

// Messages being handled, innermost first. A window object deleted by one of its own
// handlers marks its frames dead, so nothing touches it after the handler returns.
struct DispatchFrame {
    CWnd* wnd;
    Message msg;
    bool alive;
    DispatchFrame* outer;
};
thread_local DispatchFrame* t_frames = nullptr;

} // namespace

LRESULT CallWindowObject(CWnd* wnd, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The frame is pushed before WindowProc and popped after it, so messages sent from inside a
    // handler stack their own frames above it.
    DispatchFrame frame{wnd, {hwnd, msg, wp, lp}, true, t_frames};
    t_frames = &frame;
    LRESULT result = wnd->WindowProc(msg, wp, lp);
    t_frames = frame.outer;
    // WM_NCDESTROY is a window's last message. Unless the object was deleted during it, the handle
    // is released and PostNcDestroy runs after the frame is popped.
    if (frame.alive && msg == WM_NCDESTROY) {
        wnd->Detach();
        wnd->PostNcDestroy();
    }
    return result;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Every frame of this object is marked dead, outer ones included, so no level of nested
    // dispatch touches it again.
    for (DispatchFrame* f = t_frames; f; f = f->outer) {
        if (f->wnd == this)
            f->alive = false;
    }
    // A normal destroy ends in WM_NCDESTROY, whose frame detaches this object and clears m_hWnd.
    if (m_hWnd)
        DestroyWindow();
    if (m_hWnd)
        Detach(); // a window of another thread or one that refused to die: just let go
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    return hwnd ? static_cast<CWnd*>(::GetPropW(hwnd, kWndProp)) : nullptr;
}

void CWnd::SetCreatingWindow(CWnd* wnd) {
    t_creating = wnd;
}

void CWnd::Attach(HWND hwnd) {
    m_hWnd = hwnd;
    ::SetPropW(hwnd, kWndProp, this);
}

void CWnd::Detach() {
    if (!m_hWnd)
        return;
    // The old procedure is put back only while ours is still installed. If another procedure was
    // installed above ours, writing over it would cut that one out.
    if (m_bSubclassed && ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) ==
                             reinterpret_cast<LONG_PTR>(&CWnd::StdWndProc)) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_bSubclassed = false;
    // AttachControlSite sets no property, so a site-bound handle has none of ours to remove.
    if (!m_pCtrlSite)
        ::RemovePropW(m_hWnd, kWndProp);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::StdWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    // Claiming the creating pointer here binds the object before WM_NCCREATE and WM_CREATE are
    // handled.
    if (!wnd && t_creating) {
        wnd = std::exchange(t_creating, nullptr);
        wnd->Attach(hwnd);
    }
    if (!wnd)
        return ::DefDlgProcW(hwnd, message, wParam, lParam);
    return CallWindowObject(wnd, hwnd, message, wParam, lParam);
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    // Refuses a null handle, an object already bound, and a handle another object already owns.
    if (!hwnd || m_hWnd || FromHandlePermanent(hwnd))
        return FALSE;
    // The property is set before the procedure is replaced, so StdWndProc finds the object from
    // the first message that reaches it.
    Attach(hwnd);
    PreSubclassWindow();
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StdWndProc)));
    m_bSubclassed = true;
    return TRUE;
}

// A hosted control's handle is recorded without a property or subclassing; moves, shows and
// destroys go to the site.
void CWnd::AttachControlSite(COleControlSite* site, HWND hwnd) {
    m_pCtrlSite = site;
    m_hWnd = hwnd;
}

void CWnd::DetachControlSite() {
    m_pCtrlSite = nullptr;
    m_hWnd = nullptr;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    HWND hwnd = m_hWnd;
    Detach();
    return hwnd;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    if (m_pCtrlSite)
        return m_pCtrlSite->DestroyControl();
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(MSG* msg) {
    // The parent is read before PreTranslateMessage runs, so the walk does not depend on the
    // window after a handler has acted. It stops at the first window without WS_CHILD.
    for (HWND hwnd = msg->hwnd; hwnd;) {
        CWnd* wnd = FromHandlePermanent(hwnd);
        const bool child = (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0;
        HWND next = child ? ::GetParent(hwnd) : nullptr;
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        hwnd = next;
    }
    return FALSE;
}

COleControlContainer& CWnd::ControlContainer() {
    // The container is created on first use and is dropped again at WM_DESTROY.
    if (!m_pCtrlCont)
        m_pCtrlCont = std::make_unique<COleControlContainer>(this);
    return *m_pCtrlCont;
}

const MessageMap* CWnd::GetMessageMap() const {
    static const MessageMap map(nullptr, {});
    return &map;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const Message m{m_hWnd, message, wParam, lParam};
    if (message == WM_DESTROY && m_pCtrlCont) {
        // Hosted controls end before their container window goes.
        m_pCtrlCont.reset();
    }

    UINT key = message;
    UINT id = 0;
    // All WM_CTLCOLOR* messages share one map key; for example, WM_CTLCOLORBTN is looked up as
    // WM_CTLCOLOR.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        key = WM_CTLCOLOR;
    if (message == WM_COMMAND) {
        // Notify code 0 is a menu and 1 an accelerator, and both are looked up by command id. A
        // control notification with no control object goes straight to default processing. One
        // with an object skips the map and reaches the built-in handling.
        if (m.NotifyCode() > 1 && m.CommandControl() == nullptr)
            return DefWindowProc(message, wParam, lParam);
        id = static_cast<UINT>(m.CommandId());
    }
    bool dispatchToMap = message != WM_COMMAND || m.NotifyCode() <= 1;
    if (dispatchToMap) {
        if (const MessageMapEntry* e = GetMessageMap()->Find(key, id))
            return Dispatch(*e, m);
    }
    bool handled = false;
    // The built-in step reflects WM_DRAWITEM to the child's object; anything unhandled falls to
    // default processing.
    LRESULT result = DispatchBuiltIn(m, &handled);
    if (handled)
        return result;
    return DefWindowProc(message, wParam, lParam);
}

// The default processing around a handler runs only while this object lives: a handler,
// or the default processing itself, may delete it.
LRESULT CWnd::Dispatch(const MessageMapEntry& entry, const Message& m) {
    const DispatchFrame* frame = t_frames;
    // The object counts as alive when no message is being dispatched or when the innermost frame
    // belongs to another object; only its own frame can say it was deleted.
    const auto alive = [frame, this] { return !frame || frame->wnd != this || frame->alive; };
    LRESULT result = 0;
    // Before: the default result is returned and the handler's is dropped. After: the handler's
    // result is dropped and the default's is returned, or 0 if the object is gone. Never: the
    // handler's result is returned.
    if (entry.defaultProcessing == DefaultProcessing::BeforeHandler) {
        result = DefWindowProc(m.message, m.wParam, m.lParam);
        if (!alive())
            return result;
    }
    const LRESULT own = entry.handler(*this, m);
    switch (entry.defaultProcessing) {
    case DefaultProcessing::Never:
        return own;
    case DefaultProcessing::AfterHandler:
        return alive() ? DefWindowProc(m.message, m.wParam, m.lParam) : 0;
    case DefaultProcessing::BeforeHandler:
        break;
    }
    return result;
}

LRESULT CWnd::DispatchBuiltIn(const Message& m, bool* handled) {
    HWND child = nullptr;
    // hwndItem names the child that owns the item being drawn; other messages reflect nothing.
    if (m.message == WM_DRAWITEM)
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam)->hwndItem;
    if (child) {
        LRESULT result = 0;
        CWnd* wnd = FromHandlePermanent(child);
        if (wnd && wnd->OnChildNotify(m.message, m.wParam, m.lParam, &result)) {
            *handled = true;
            return result;
        }
    }
    return 0;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window's previous procedure serves as its default processing.
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Reprocesses the innermost message this object is handling; outside any handler it does
    // nothing and returns 0.
    for (DispatchFrame* f = t_frames; f; f = f->outer) {
        if (f->wnd == this)
            return DefWindowProc(f->msg.message, f->msg.wParam, f->msg.lParam);
    }
    return 0;
}

BOOL CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    // A hosted control is moved by its site.
    if (m_pCtrlSite)
        return m_pCtrlSite->MoveWindow(x, y, width, height, repaint);
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

BOOL CWnd::MoveWindow(const RECT& rc, BOOL repaint) {
    return MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, repaint);
}

BOOL CWnd::ShowWindow(int cmdShow) {
    if (m_pCtrlSite)
        return m_pCtrlSite->ShowWindow(cmdShow);
    return ::ShowWindow(m_hWnd, cmdShow);
}

void CWnd::ScreenToClient(RECT* rc) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rc), 2);
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    DWORD style = GetStyle();
    // With WS_CHILD|WS_VISIBLE, removing WS_VISIBLE gives WS_CHILD. An unchanged style returns
    // FALSE and skips both the write and SetWindowPos.
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
    // Flags such as SWP_FRAMECHANGED make the new style take effect; zero only stores it.
    if (swpFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
    DWORD style = GetExStyle();
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(newStyle));
    if (swpFlags)
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

// Centres a child in its parent's client area, and a top-level window on its owner, or on
// the work area when there is no visible, non-minimised owner; the result is kept inside
// the area.
void CWnd::CenterWindow(HWND alternateOwner) {
    const DWORD style = GetStyle();
    const bool child = (style & WS_CHILD) != 0;
    HWND center = alternateOwner;
    if (!center)
        center = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT rcDlg;
    GetWindowRect(&rcDlg);
    RECT rcArea;
    RECT rcCenter;
    if (!child) {
        // A hidden or minimised owner is not used as a centre; the window centres on its monitor's
        // work area instead.
        if (center && (!(::GetWindowLongW(center, GWL_STYLE) & WS_VISIBLE) || ::IsIconic(center)))
            center = nullptr;
        MONITORINFO mi{};
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfoW(::MonitorFromWindow(center ? center : m_hWnd, MONITOR_DEFAULTTONEAREST),
                          &mi);
        rcArea = mi.rcWork;
        if (center)
            ::GetWindowRect(center, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &rcArea);
        if (center)
            ::GetClientRect(center, &rcCenter);
        else
            rcCenter = rcArea;
        ::MapWindowPoints(center, parent, reinterpret_cast<POINT*>(&rcCenter), 2);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rcDlg), 2);
    }

    const int width = rcDlg.right - rcDlg.left;
    const int height = rcDlg.bottom - rcDlg.top;
    // With a centre rectangle spanning 0 to 800 and a width of 300, x becomes 250. With an area
    // right edge of 500, x + 300 exceeds it, so x becomes 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
    if (x + width > rcArea.right)
        x = rcArea.right - width;
    // The left clamp runs after the right one, so a window wider than the area keeps its left edge
    // inside.
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + height > rcArea.bottom)
        y = rcArea.bottom - height;
    if (y < rcArea.top)
        y = rcArea.top;
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::MoveToCornerOf(const CWnd& other) {
    RECT mine;
    RECT theirs;
    GetWindowRect(&mine);
    other.GetWindowRect(&theirs);
    // Puts this window's top-left corner on the other window's and keeps its own size.
    MoveWindow(theirs.left, theirs.top, mine.right - mine.left, mine.bottom - mine.top, TRUE);
}
