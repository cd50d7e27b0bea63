#pragma once
#include <ocidl.h>
#include <oleidl.h>
#include <string>
#include <vector>

// What a FakeControl saw, in order, and the last dispatch call made on it.
struct FakeControlLog {
    std::vector<std::string> calls;
    DISPID lastDispid = 0;
    WORD lastFlags = 0;
    std::vector<VARTYPE> lastArgTypes;     // in call order, first argument first
    std::vector<VARIANTARG> lastArgs;      // copies of the variant slots, not owning
    std::vector<std::wstring> lastStrings; // the string arguments' texts
    bool lastHadResult = false;
    bool lastNamedPut = false; // the one named argument of a property put
    IDispatch* sink = nullptr; // the advised event sink while connected

    bool Saw(const std::string& call) const;
};

// A minimal in-place ActiveX control, registered for this process only, that records
// what its site asks of it. It behaves: references it takes are given back.
class FakeControlClass {
public:
    static const CLSID kClsid;
    static const IID kEventsIid;

    explicit FakeControlClass(FakeControlLog* log);
    ~FakeControlClass();
    FakeControlClass(const FakeControlClass&) = delete;
    FakeControlClass& operator=(const FakeControlClass&) = delete;

private:
    DWORD m_cookie = 0; // COM holds the factory while it is registered
};
