/*
 * Pins down CImpIDispatch through its COM methods alone. GetIDsOfNames maps each name to 12345 or
 * DISPID_UNKNOWN, and Invoke writes a newly allocated BSTR only for a property get of 12345.
 * QueryInterface answers IUnknown and IDispatch only, and both type-information calls are refused.
 * AddRef and Release move the count without freeing the object. Each test builds its own instance
 * on the stack, which works only because Release never deletes it.
 */
#include "browser/CImpIDispatch.h"
#include "framework/CVariant.h"
#include <dispex.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every call in the file passes this one locale, so each result pinned here holds for US English
// only.
const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);

// Three characters decide, case counts, width does not.
TEST(ExternalDispatch, NamesGetTheirIds) {
    // The expected HRESULT follows from the expected id: 12345 means S_OK and anything else means
    // DISP_E_UNKNOWNNAME. For example, "xxyq" resolves like "xxyyzz", while "xyyzz", moved by one
    // character, misses.
    const struct {
        const char* what;
        const wchar_t* name;
        DISPID id;
    } cases[] = {
        {"Whole", L"xxyyzz", 12345},
        {"FirstThree", L"xxy", 12345},
        {"FirstThreeAndMore", L"xxyq", 12345},
        {"LongerName", L"xxyAnything", 12345},
        {"FullWidth", L"\xFF58\xFF58\xFF59", 12345},
        {"ThirdFullWidth", L"xx\xFF59zz", 12345},
        {"Capitals", L"XXyyzz", DISPID_UNKNOWN},
        {"ThirdCapital", L"xxYyzz", DISPID_UNKNOWN},
        {"FullWidthCapitals", L"\xFF38\xFF38\xFF39", DISPID_UNKNOWN},
        {"Shifted", L"xyyzz", DISPID_UNKNOWN},
        {"TwoLetters", L"xx", DISPID_UNKNOWN},
        {"OneLetter", L"x", DISPID_UNKNOWN},
        {"Empty", L"", DISPID_UNKNOWN},
    };
    CImpIDispatch external;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The literal is copied into a writable wstring because GetIDsOfNames takes non-const
        // LPOLESTR pointers.
        std::wstring name = c.name;
        LPOLESTR names[] = {name.data()};
        // The slot starts at 7, so a miss must actively write DISPID_UNKNOWN rather than leave the
        // slot untouched.
        DISPID id = 7;
        const HRESULT hr = external.GetIDsOfNames(IID_NULL, names, 1, kEnglish, &id);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(hr, c.id == 12345 ? S_OK : DISP_E_UNKNOWNNAME);
    }
}

// A miss does not stop the lookup. The third name, after the unknown one, is still resolved, and
// every slot is written even though the call as a whole reports DISP_E_UNKNOWNNAME.
TEST(ExternalDispatch, EveryNameGetsAnIdAndOneMissFailsTheCall) {
    CImpIDispatch external;
    std::wstring first = L"xxyyzz", second = L"nope", third = L"xxy";
    LPOLESTR names[] = {first.data(), second.data(), third.data()};
    DISPID ids[3] = {0, 0, 0};
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, names, 3, kEnglish, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 12345);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    EXPECT_EQ(ids[2], 12345);
}

// A count of zero with a null array is S_OK and leaves 77 alone, whereas the same null array with
// a count of 1 is E_POINTER, so the count is checked before the array.
TEST(ExternalDispatch, ZeroNamesSucceedAndWriteNothing) {
    CImpIDispatch external;
    DISPID id = 77;
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, nullptr, 0, kEnglish, &id), S_OK);
    EXPECT_EQ(id, 77);
}

TEST(ExternalDispatch, NullArraysAndNullNamesAreRefused) {
    CImpIDispatch external;
    DISPID id = 77;
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, nullptr, 1, kEnglish, &id), E_POINTER);
    std::wstring name = L"xxyyzz";
    // The trailing null entry is not read while the count is 1, so E_POINTER here comes only from
    // the null id array.
    LPOLESTR names[] = {name.data(), nullptr};
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, names, 1, kEnglish, nullptr), E_POINTER);
    DISPID ids[2] = {0, 0};
    // With a count of 2, the null entry is treated as an unknown name rather than refused with
    // E_POINTER.
    EXPECT_EQ(external.GetIDsOfNames(IID_NULL, names, 2, kEnglish, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 12345);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
}

TEST(ExternalDispatch, OnlyAPropertyGetOfTheOneIdFillsTheResult) {
    const struct {
        const char* what;
        DISPID id;
        WORD flags;
        bool fills;
    } cases[] = {
        {"get", 12345, DISPATCH_PROPERTYGET, true},
        {"getOrCall", 12345, DISPATCH_PROPERTYGET | DISPATCH_METHOD, true},
        {"call", 12345, DISPATCH_METHOD, false},
        {"put", 12345, DISPATCH_PROPERTYPUT, false},
        {"idZero", 0, DISPATCH_PROPERTYGET, false},
        {"idOther", 12346, DISPATCH_PROPERTYGET, false},
        {"idUnknown", DISPID_UNKNOWN, DISPATCH_PROPERTYGET, false},
    };
    CImpIDispatch external;
    // Invoke returns S_OK for every row, including the ones it ignores, so only the result variant
    // shows whether anything happened.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CVariant result;
        // Presetting VT_I4 41 lets a row that must not fill be told apart from one that cleared or
        // overwrote the result.
        V_VT(result.Get()) = VT_I4;
        V_I4(result.Get()) = 41;
        EXPECT_EQ(external.Invoke(c.id, IID_NULL, kEnglish, c.flags, &none, result.Get(), nullptr,
                                  nullptr),
                  S_OK);
        if (c.fills) {
            ASSERT_EQ(V_VT(result.Get()), VT_BSTR);
            EXPECT_STREQ(V_BSTR(result.Get()), L"Tezqgu");
            // The length check requires exactly six characters, which a null-terminated compare
            // alone would not catch.
            EXPECT_EQ(::SysStringLen(V_BSTR(result.Get())), 6u);
        } else {
            ASSERT_EQ(V_VT(result.Get()), VT_I4);
            EXPECT_EQ(V_I4(result.Get()), 41);
        }
    }
}

TEST(ExternalDispatch, EachGetHandsOutANewString) {
    CImpIDispatch external;
    CVariant a, b;
    external.Invoke(12345, IID_NULL, kEnglish, DISPATCH_PROPERTYGET, nullptr, a.Get(), nullptr,
                    nullptr);
    external.Invoke(12345, IID_NULL, kEnglish, DISPATCH_PROPERTYGET, nullptr, b.Get(), nullptr,
                    nullptr);
    ASSERT_EQ(V_VT(a.Get()), VT_BSTR);
    ASSERT_EQ(V_VT(b.Get()), VT_BSTR);
    // Distinct pointers show that each get allocates a new string instead of handing out a shared
    // one.
    EXPECT_NE(V_BSTR(a.Get()), V_BSTR(b.Get()));
}

TEST(ExternalDispatch, InvokeWithoutArgumentsOrResultSucceeds) {
    CImpIDispatch external;
    // Neither the arguments nor the result are required, both for a property get of 12345 and for
    // a method call on id 1.
    EXPECT_EQ(external.Invoke(12345, IID_NULL, kEnglish, DISPATCH_PROPERTYGET, nullptr, nullptr,
                              nullptr, nullptr),
              S_OK);
    EXPECT_EQ(
        external.Invoke(1, IID_NULL, kEnglish, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
        S_OK);
}

TEST(ExternalDispatch, AnswersOnlyUnknownAndDispatch) {
    CImpIDispatch external;
    struct {
        const IID* iid;
        bool answered;
    } cases[] = {{&IID_IUnknown, true},
                 {&IID_IDispatch, true},
                 {&__uuidof(IDispatchEx), false},
                 {&IID_IOleObject, false}};
    for (const auto& c : cases) {
        // The non-null starting value means a refusal must actively clear the output to nullptr.
        void* out = reinterpret_cast<void*>(1);
        // A hit must add exactly one reference and a miss none, counted against the value before
        // the call.
        const LONG before = external.m_cRef;
        const HRESULT hr = external.QueryInterface(*c.iid, &out);
        if (c.answered) {
            EXPECT_EQ(hr, S_OK);
            // Both IUnknown and IDispatch return the same IDispatch base pointer.
            EXPECT_EQ(out, static_cast<IDispatch*>(&external));
            EXPECT_EQ(external.m_cRef, before + 1);
        } else {
            EXPECT_EQ(hr, E_NOINTERFACE);
            EXPECT_EQ(out, nullptr);
            EXPECT_EQ(external.m_cRef, before);
        }
    }
    EXPECT_EQ(external.QueryInterface(IID_IDispatch, nullptr), E_POINTER);
}

TEST(ExternalDispatch, NoTypeInformation) {
    CImpIDispatch external;
    UINT count = 9;
    ITypeInfo* info = reinterpret_cast<ITypeInfo*>(1);
    // The count and the pointer keep their starting values (9 and 1), so neither call writes its
    // output.
    EXPECT_EQ(external.GetTypeInfoCount(&count), E_NOTIMPL);
    EXPECT_EQ(external.GetTypeInfo(0, kEnglish, &info), E_NOTIMPL);
    EXPECT_EQ(count, 9u);
    EXPECT_EQ(info, reinterpret_cast<ITypeInfo*>(1));
}

TEST(ExternalDispatch, ReleaseOnlyCountsAndNeverFrees) {
    CImpIDispatch external;
    EXPECT_EQ(external.m_cRef, 0);
    // From a fresh count of 0, two Releases read as LONG give -1 and -2, and AddRef brings the
    // count back to -1. The get afterwards still fills a BSTR, so the object stays usable.
    EXPECT_EQ(static_cast<LONG>(external.Release()), -1);
    EXPECT_EQ(static_cast<LONG>(external.Release()), -2);
    EXPECT_EQ(external.AddRef(), static_cast<ULONG>(-1));
    CVariant value;
    EXPECT_EQ(external.Invoke(12345, IID_NULL, kEnglish, DISPATCH_PROPERTYGET, nullptr, value.Get(),
                              nullptr, nullptr),
              S_OK);
    EXPECT_EQ(V_VT(value.Get()), VT_BSTR);
}

} // namespace
