/*
 * Implements a minimal ActiveX control that host code under test can create by CLSID within this
 * process; the control appends each request it receives to a shared FakeControlLog.
 * FakeControlClass registers a FakeControlFactory under kClsid on construction and revokes it on
 * destruction. Each FakeControl the factory creates gets the same log pointer. One object
 * implements the OLE object, the in-place object, the connection point container and its one
 * connection point, IDispatch and class info, so all of these share one reference count, one
 * window and one sink. The log must outlive every control, because Release writes "Destroyed" to
 * it.
 */
#include "FakeControl.h"
#include "framework/ComPtr.h"
#include <olectl.h>
#include <algorithm>

// {5C2F7A31-9B64-4E0D-A1F2-6D3B8C4E9A10}
const CLSID FakeControlClass::kClsid = {
    0x5c2f7a31, 0x9b64, 0x4e0d, {0xa1, 0xf2, 0x6d, 0x3b, 0x8c, 0x4e, 0x9a, 0x10}};
// {5C2F7A32-9B64-4E0D-A1F2-6D3B8C4E9A10}
const IID FakeControlClass::kEventsIid = {
    0x5c2f7a32, 0x9b64, 0x4e0d, {0xa1, 0xf2, 0x6d, 0x3b, 0x8c, 0x4e, 0x9a, 0x10}};

bool FakeControlLog::Saw(const std::string& call) const {
    // Linear search for an exact match anywhere in the recorded calls; position and repeats are
    // not checked.
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

namespace {

class FakeControl final : public IOleObject,
                          public IOleInPlaceObject,
                          public IConnectionPointContainer,
                          public IConnectionPoint,
                          public IDispatch,
                          public IProvideClassInfo2 {
public:
    explicit FakeControl(FakeControlLog* log) : m_log(log) {}

    // IUnknown maps to the IOleObject base, so every identity query gives one pointer. IOleWindow
    // is answered by the IOleInPlaceObject base. IConnectionPoint is not answered here and is
    // reached only through FindConnectionPoint.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (::IsEqualIID(iid, IID_IUnknown) || ::IsEqualIID(iid, IID_IOleObject))
            *out = static_cast<IOleObject*>(this);
        else if (::IsEqualIID(iid, IID_IOleInPlaceObject) || ::IsEqualIID(iid, IID_IOleWindow))
            *out = static_cast<IOleInPlaceObject*>(this);
        else if (::IsEqualIID(iid, IID_IConnectionPointContainer))
            *out = static_cast<IConnectionPointContainer*>(this);
        else if (::IsEqualIID(iid, IID_IDispatch))
            *out = static_cast<IDispatch*>(this);
        else if (::IsEqualIID(iid, IID_IProvideClassInfo) ||
                 ::IsEqualIID(iid, IID_IProvideClassInfo2))
            *out = static_cast<IProvideClassInfo2*>(this);
        // An interface not listed leaves *out null and returns without changing the count.
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
    STDMETHODIMP_(ULONG) Release() override {
        // The new count is kept in a local before "delete this", because members cannot be read
        // afterwards. "Destroyed" is logged first, so tests can see that the host gave back every
        // reference.
        const ULONG count = --m_cRef;
        if (count == 0) {
            m_log->calls.push_back("Destroyed");
            delete this;
        }
        return count;
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        // Attach and detach are logged under different names, so tests can tell them apart.
        m_log->calls.push_back(site ? "SetClientSite" : "SetClientSite(null)");
        // Detaching the site after activation destroys the control's window, which was created
        // under that site's window.
        if (m_site && !site && m_hwnd) {
            ::DestroyWindow(m_hwnd);
            m_hwnd = nullptr;
        }
        m_site = ComPtr<IOleClientSite>::Copy(site);
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override {
        *site = ComPtr<IOleClientSite>::Copy(m_site.Get()).Detach();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD option) override {
        m_log->calls.push_back(option == OLECLOSE_NOSAVE ? "Close(NOSAVE)" : "Close");
        return S_OK;
    }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* active, LONG, HWND parent,
                        LPCRECT rect) override {
        m_log->calls.push_back("DoVerb " + std::to_string(verb));
        // Hide only hides an existing window and never activates the control.
        if (verb == OLEIVERB_HIDE) {
            if (m_hwnd)
                ::ShowWindow(m_hwnd, SW_HIDE);
            return S_OK;
        }
        // Any other verb creates the window on first use. Only OLEIVERB_SHOW also calls ShowWindow
        // on it.
        if (!m_hwnd)
            Activate(active, parent, rect);
        if (verb == OLEIVERB_SHOW && m_hwnd)
            ::ShowWindow(m_hwnd, SW_SHOW);
        return S_OK;
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override {
        *clsid = FakeControlClass::kClsid;
        return S_OK;
    }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override {
        // The size is stored as given, and GetExtent returns the last one set, or zero before any
        // set.
        m_extent = *size;
        return S_OK;
    }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override {
        *size = m_extent;
        return S_OK;
    }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
        *status = OLEMISC_SETCLIENTSITEFIRST;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleInPlaceObject
    STDMETHODIMP GetWindow(HWND* hwnd) override {
        *hwnd = m_hwnd;
        // Before activation, the output is null and the call fails with E_FAIL.
        return m_hwnd ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT pos, LPCRECT) override {
        // The call is logged even when there is no window. Width and height are derived from the
        // rectangle: {10,20,110,70} becomes a 100×50 window at (10,20).
        m_log->calls.push_back("SetObjectRects");
        if (m_hwnd)
            ::MoveWindow(m_hwnd, pos->left, pos->top, pos->right - pos->left,
                         pos->bottom - pos->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IConnectionPointContainer and its one point
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    // Only kEventsIid is answered. The returned point is this same object, with one added
    // reference for the caller.
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        *point = nullptr;
        if (!::IsEqualIID(iid, FakeControlClass::kEventsIid))
            return CONNECT_E_NOCONNECTION;
        *point = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        *iid = FakeControlClass::kEventsIid;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** cpc) override {
        *cpc = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        m_log->calls.push_back("Advise");
        // The sink's IDispatch is held, and its raw pointer is copied into the log so tests can
        // fire events through it. The cookie is always 1.
        if (FAILED(sink->QueryInterface(IID_IDispatch, m_sink.PutVoid())))
            return CONNECT_E_CANNOTCONNECT;
        m_log->sink = m_sink.Get();
        *cookie = 1;
        return S_OK;
    }
    // IConnectionPoint's; the object's own advise sinks are not supported.
    STDMETHODIMP Unadvise(DWORD cookie) override {
        m_log->calls.push_back("Unadvise");
        // Only cookie 1 with a sink held succeeds; this drops the sink and clears the log's
        // pointer.
        if (cookie != 1 || !m_sink)
            return CONNECT_E_NOCONNECTION;
        m_sink.Reset();
        m_log->sink = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    // IDispatch: every call is recorded
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Without name lookup, callers must invoke by dispid.
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT*) override {
        m_log->calls.push_back("Invoke " + std::to_string(dispid));
        m_log->lastDispid = dispid;
        m_log->lastFlags = flags;
        m_log->lastHadResult = result != nullptr;
        // This is true only for exactly one named argument equal to DISPID_PROPERTYPUT.
        m_log->lastNamedPut = params->cNamedArgs == 1 && params->rgdispidNamedArgs &&
                              params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
        // All three lists are cleared, so after each call they describe that call only.
        m_log->lastArgTypes.clear();
        m_log->lastArgs.clear();
        m_log->lastStrings.clear();
        // rgvarg stores arguments last first, so counting down from cArgs-1 records them in call
        // order. With two arguments, rgvarg[1] is stored first.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANTARG& a = params->rgvarg[i];
            m_log->lastArgTypes.push_back(V_VT(&a));
            m_log->lastArgs.push_back(a);
            // Text is copied with its SysStringLen length, so embedded nulls are kept; a null BSTR
            // adds no entry.
            if (V_VT(&a) == VT_BSTR && V_BSTR(&a))
                m_log->lastStrings.emplace_back(V_BSTR(&a), ::SysStringLen(V_BSTR(&a)));
        }
        // Any dispid and flags receive a newly allocated BSTR whenever a result is given.
        if (result) {
            V_VT(result) = VT_BSTR;
            V_BSTR(result) = ::SysAllocString(L"fake");
        }
        return S_OK;
    }

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override {
        // Only the default source dispatch IID is answered, and it is the one events are sent
        // through.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *guid = FakeControlClass::kEventsIid;
        return S_OK;
    }

private:
    // A private destructor means deletion happens only through Release.
    ~FakeControl() = default;

    // A well-behaved activation: every interface taken from the site is given back.
    void Activate(IOleClientSite* active, HWND parent, LPCRECT rect) {
        ComPtr<IOleInPlaceSite> site;
        // Without an in-place site from the active client site, no window is created.
        if (!active || FAILED(active->QueryInterface(IID_IOleInPlaceSite, site.PutVoid())))
            return;
        // The site's answers are not checked; the activation calls are made in order regardless.
        site->CanInPlaceActivate();
        site->OnInPlaceActivate();
        ComPtr<IOleInPlaceFrame> frame;
        ComPtr<IOleInPlaceUIWindow> doc;
        RECT pos{}, clip{};
        OLEINPLACEFRAMEINFO info{};
        info.cb = sizeof(info);
        site->GetWindowContext(frame.Put(), doc.Put(), &pos, &clip, &info);
        HWND window = nullptr;
        site->GetWindow(&window);
        // The site's window is compared with DoVerb's parent. A mismatch is logged, but the
        // control is still created under the site's window.
        m_log->calls.push_back(window == parent ? "Activated" : "Activated(wrong parent)");
        // The STATIC child takes DoVerb's rectangle: {0,0,631,446} gives a 631×446 window.
        m_hwnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, rect->left, rect->top,
                                   rect->right - rect->left, rect->bottom - rect->top, window,
                                   nullptr, nullptr, nullptr);
    }

    // The count starts at 1 for the creator's reference.
    ULONG m_cRef = 1;
    FakeControlLog* m_log;
    ComPtr<IOleClientSite> m_site;
    ComPtr<IDispatch> m_sink;
    HWND m_hwnd = nullptr;
    SIZEL m_extent{};
};

class FakeControlFactory final : public IClassFactory {
public:
    explicit FakeControlFactory(FakeControlLog* log) : m_log(log) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (!::IsEqualIID(iid, IID_IUnknown) && !::IsEqualIID(iid, IID_IClassFactory))
            return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_cRef; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG count = --m_cRef;
        if (count == 0)
            delete this;
        return count;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* control = new FakeControl(m_log);
        // The creator's reference is dropped after QueryInterface. On success the caller holds the
        // only reference; on failure the control is deleted at once and logs "Destroyed".
        const HRESULT hr = control->QueryInterface(iid, out);
        control->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    ~FakeControlFactory() = default;
    ULONG m_cRef = 1;
    FakeControlLog* m_log;
};

} // namespace

FakeControlClass::FakeControlClass(FakeControlLog* log) {
    // While the factory is registered, COM holds its own reference to it, so the local pointer can
    // go when the constructor ends.
    ComPtr<IClassFactory> factory(new FakeControlFactory(log));
    ::CoRegisterClassObject(kClsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                            &m_cookie);
}

FakeControlClass::~FakeControlClass() {
    // Only a non-zero cookie is revoked. Controls already created hold the log, not the factory,
    // so they are unaffected.
    if (m_cookie)
        ::CoRevokeClassObject(m_cookie);
}
