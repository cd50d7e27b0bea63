/*
 * Shared fixtures for the browser tests. A gtest global environment starts OLE on the test thread
 * and installs the product's control-container manager before any test runs. CountingSite extends
 * the product's custom site so it can count live instances and successful IDocHostUIHandler
 * queries, and it can flag its own destruction. CountingOccManager hands out these sites.
 * ScopedOccManager installs a manager for one scope and then always puts back ProductOccManager,
 * whatever was installed before. BrowserHostDialog binds the template's browser control and
 * records the three navigation events into public vectors for tests to inspect.
 */
#include "BrowserTestSupport.h"
#include "framework/UniqueBstr.h"
#include "res/resource.h"
#include <exdispid.h>
#include <gtest/gtest.h>
#include <ole2.h>

namespace {

// The launcher's thread is a single-threaded apartment with the custom manager installed
// before any dialog exists; the tests run on such a thread too.
class OleEnvironment : public testing::Environment {
public:
    // OleInitialize makes this thread a single-threaded apartment, and the manager must be in
    // place before any dialog that hosts a control is created.
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        AfxEnableControlContainer(ProductOccManager());
    }
    void TearDown() override { ::OleUninitialize(); }
};

// Registering at static initialisation lets gtest run SetUp before the first test without help
// from main; gtest takes ownership of the environment object.
testing::Environment* const g_oleEnvironment =
    testing::AddGlobalTestEnvironment(new OleEnvironment);

} // namespace

// Net count of CountingSites constructed minus destroyed over the whole run, so tests compare it
// before and after rather than against an absolute value.
int CountingSite::s_nAlive = 0;

CountingSite::CountingSite(COleControlContainer* container) : CCustomControlSite(container) {
    ++s_nAlive;
}

// The bool that m_pDestroyed points at must outlive the site, because it is written here.
CountingSite::~CountingSite() {
    --s_nAlive;
    if (m_pDestroyed)
        *m_pDestroyed = true;
}

// Only successful IDocHostUIHandler queries are counted; every result, failing or not, passes back
// unchanged.
HRESULT CountingSite::ExternalQueryInterface(REFIID iid, void** out) {
    const HRESULT hr = CCustomControlSite::ExternalQueryInterface(iid, out);
    if (::IsEqualIID(iid, IID_IDocHostUIHandler) && hr == S_OK)
        ++m_nHostHandlerQueries;
    return hr;
}

// Every control created while this manager is installed gets a CountingSite, which is why tests
// can dynamic_cast the site they get back.
COleControlSite* CountingOccManager::CreateSite(COleControlContainer* container) {
    return new CountingSite(container);
}

ScopedOccManager::ScopedOccManager(COccManager* manager) {
    AfxEnableControlContainer(manager);
}

ScopedOccManager::~ScopedOccManager() {
    AfxEnableControlContainer(ProductOccManager());
}

COccManager* ProductOccManager() {
    static CCustomOccManager manager;
    return &manager;
}

BrowserHostDialog::BrowserHostDialog(UINT templateId) : CDialogEx(templateId) {}

void BrowserHostDialog::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    // Binds m_browser to the template's IDC_BROWSER control, which is how
    // m_browser.GetControlSite() finds its site later.
    DDX_Control(dx, IDC_BROWSER, m_browser);
}

const EventSinkMap* BrowserHostDialog::GetEventSinkMap() const {
    // Built once; the null base means lookups end here, and each entry is keyed by control id plus
    // event dispid.
    static const EventSinkMap map(
        nullptr,
        {
            OnEvent(IDC_BROWSER, DISPID_DOCUMENTCOMPLETE, &BrowserHostDialog::OnDocumentComplete),
            OnEvent(IDC_BROWSER, DISPID_NAVIGATECOMPLETE2, &BrowserHostDialog::OnNavigateComplete2),
            OnEvent(IDC_BROWSER, DISPID_BEFORENAVIGATE2, &BrowserHostDialog::OnBeforeNavigate2),
        });
    return &map;
}

void BrowserHostDialog::OnBeforeNavigate2(IDispatch* disp, VARIANT* url, VARIANT*, VARIANT*,
                                          VARIANT*, VARIANT*, BOOL* cancel) {
    // Cancel is recorded as it arrived, before m_cancelIf may rewrite it; disp is kept as a raw
    // pointer without AddRef.
    m_before.push_back({V_VT(url), UrlText(url), *cancel != FALSE, disp});
    if (m_cancelIf)
        *cancel = m_cancelIf(UrlText(url)) ? TRUE : FALSE;
}

void BrowserHostDialog::OnNavigateComplete2(IDispatch* disp, VARIANT* url) {
    m_navigateComplete.push_back(UrlText(url));
    m_completeDisp.push_back(disp);
}

void BrowserHostDialog::OnDocumentComplete(IDispatch*, VARIANT* url) {
    m_documentComplete.push_back(UrlText(url));
}

// A variant of any other type, or one holding a null BSTR, gives ""; the SysStringLen length keeps
// embedded nulls.
std::wstring UrlText(const VARIANT* url) {
    if (V_VT(url) != VT_BSTR || !V_BSTR(url))
        return {};
    return std::wstring(V_BSTR(url), ::SysStringLen(V_BSTR(url)));
}

// The address BSTR is owned by text and freed on return, so the sink must not keep it.
HRESULT FireAddressEvent(IDispatch* sink, DISPID id, IDispatch* frame, const wchar_t* address) {
    UniqueBstr text(::SysAllocString(address));
    VARIANT url;
    V_VT(&url) = VT_BSTR;
    V_BSTR(&url) = text.Get();
    // The arguments go last-first, as IDispatch expects: args[0] is the address by reference and
    // args[1] is the frame.
    VARIANTARG args[2];
    V_VT(&args[0]) = VT_BYREF | VT_VARIANT;
    V_VARIANTREF(&args[0]) = &url;
    V_VT(&args[1]) = VT_DISPATCH;
    V_DISPATCH(&args[1]) = frame;
    DISPPARAMS params{args, nullptr, 2, 0};
    return sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                        nullptr, nullptr);
}
