#pragma once
#include "browser/CCustomControlSite.h"
#include "browser/CCustomOccManager.h"
#include "browser/CWebBrowser2.h"
#include "framework/CDataExchange.h"
#include "framework/CDialogEx.h"
#include "framework/EventSinkMap.h"
#include "tests/support/MessagePump.h"
#include <functional>
#include <string>
#include <vector>

// The site the tests install: the product's custom site, counting what the control asks
// of it and how many such sites are alive.
// Fires a two-argument browser event at `sink` as the control lays it out: the frame's
// dispatch pointer, then the address as a variant by reference, last argument first.
HRESULT FireAddressEvent(IDispatch* sink, DISPID id, IDispatch* frame, const wchar_t* address);

class CountingSite : public CCustomControlSite {
public:
    explicit CountingSite(COleControlContainer* container);
    ~CountingSite() override;
    HRESULT ExternalQueryInterface(REFIID iid, void** out) override;

    int m_nHostHandlerQueries = 0;
    bool* m_pDestroyed = nullptr; // set when the site is freed
    static int s_nAlive;
};

class CountingOccManager : public CCustomOccManager {
public:
    COleControlSite* CreateSite(COleControlContainer* container) override;
};

// Installs a manager for one test and puts the product's manager back afterwards.
class ScopedOccManager {
public:
    explicit ScopedOccManager(COccManager* manager);
    ~ScopedOccManager();
    ScopedOccManager(const ScopedOccManager&) = delete;
    ScopedOccManager& operator=(const ScopedOccManager&) = delete;
};

// The product's manager, installed for the whole test program as the application does.
COccManager* ProductOccManager();

struct BeforeNavigateCall {
    VARTYPE urlType;
    std::wstring url;
    bool cancelIn;
    IDispatch* disp;
};

// A dialog on a browser template that sinks the three browser events the launcher uses.
class BrowserHostDialog : public CDialogEx {
public:
    explicit BrowserHostDialog(UINT templateId);

    CWebBrowser2 m_browser;
    std::vector<BeforeNavigateCall> m_before;
    std::vector<std::wstring> m_navigateComplete;
    std::vector<std::wstring> m_documentComplete;
    std::vector<IDispatch*> m_completeDisp;
    // Decides BeforeNavigate2's Cancel when set; otherwise Cancel is left as it came.
    std::function<bool(const std::wstring& url)> m_cancelIf;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    const EventSinkMap* GetEventSinkMap() const override;

private:
    void OnBeforeNavigate2(IDispatch* disp, VARIANT* url, VARIANT* flags, VARIANT* targetFrameName,
                           VARIANT* postData, VARIANT* headers, BOOL* cancel);
    void OnNavigateComplete2(IDispatch* disp, VARIANT* url);
    void OnDocumentComplete(IDispatch* disp, VARIANT* url);
};

// Whether a window is shown itself, whatever its (hidden) test dialog does.
inline bool HasVisibleStyle(HWND hwnd) {
    return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The text of a handler's URL variant: its string, or "" when it holds none.
std::wstring UrlText(const VARIANT* url);
