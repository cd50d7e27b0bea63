#pragma once
#include <oaidl.h>

class CWebBrowser2;

// Raise a browser event through the control's own event sink, the way the control raises
// it, so the host window's handler runs as for a real navigation. BeforeNavigate2 reports
// the Cancel flag the handlers left.
HRESULT RaiseNavigateComplete2(CWebBrowser2& browser, const wchar_t* url);
HRESULT RaiseBeforeNavigate2(CWebBrowser2& browser, IDispatch* window, const wchar_t* url,
                             const wchar_t* targetFrameName, bool* cancel);
