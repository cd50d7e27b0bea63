/*
 * Checks which URL variants IsGameAddress accepts. The table expects a match exactly when the
 * case-sensitive text "client=1" appears anywhere in the string, including followed by more
 * digits. Nothing after an embedded NUL counts. Null pointers, null BSTRs and variants that hold
 * no string are all expected to give false.
 */
#include "login/GameAddress.h"
#include "tests/game/GameTestSupport.h"
#include <gtest/gtest.h>
#include <oleauto.h>
#include <string>

namespace {

using namespace std::string_literals;

struct AddressCase {
    const char* name;
    std::wstring text; // may hold NULs
    bool handsOff;
    // When set, the BSTR is left null instead of allocated from `text`.
    bool nullString = false;
};

class StringAddress : public testing::TestWithParam<AddressCase> {};

TEST_P(StringAddress, HandsOffExactlyWhenTheMarkerIsInTheText) {
    VARIANT url;
    ::VariantInit(&url);
    V_VT(&url) = VT_BSTR;
    const std::wstring& text = GetParam().text;
    // SysAllocStringLen takes the explicit length, so NULs inside `text` are kept. In the
    // "AfterAnEmbeddedNul" case the marker really sits after the NUL and must not be found.
    V_BSTR(&url) = GetParam().nullString
                       ? nullptr
                       : ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    EXPECT_EQ(IsGameAddress(&url), GetParam().handsOff);
    ::VariantClear(&url);
}

INSTANTIATE_TEST_SUITE_P(
    Marker, StringAddress,
    testing::Values(
        AddressCase{"InTheQuery", L"http://portal.example/play?server=3&client=1"s, true},
        AddressCase{"InThePath", L"http://portal.example/client=1/play"s, true},
        AddressCase{"InTheHost", L"http://client=1.example/"s, true},
        AddressCase{"InTheFragment", L"http://portal.example/play#client=1"s, true},
        AddressCase{"FollowedByDigits", L"http://portal.example/play?client=10"s, true},
        AddressCase{"AtTheStart", L"client=1"s, true},
        AddressCase{"CapitalFirstLetter", L"http://portal.example/play?Client=1"s, false},
        AddressCase{"AllCapitals", L"http://portal.example/play?CLIENT=1"s, false},
        AddressCase{"SpacesAroundEquals", L"http://portal.example/play?client = 1"s, false},
        AddressCase{"PercentEncodedEquals", L"http://portal.example/play?client%3D1"s, false},
        AddressCase{"OtherValue", L"http://portal.example/play?client=2"s, false},
        AddressCase{"LoginPage", L"http://127.0.0.1:8731/quillmoor/loginexe/index.html"s, false},
        AddressCase{"Empty", L""s, false},
        AddressCase{"AfterAnEmbeddedNul", L"http://portal.example/\0?client=1"s, false},
        AddressCase{"NullString", L""s, false, true}),
    RowName());

// Covers a null pointer, a VT_EMPTY variant fresh from VariantInit, a VT_I4 variant and a VT_NULL
// variant. None of them carries a string, so all are expected to give false.
TEST(GameAddress, AVariantWithoutAStringNeverHandsOff) {
    EXPECT_FALSE(IsGameAddress(nullptr));

    VARIANT url;
    ::VariantInit(&url);
    EXPECT_FALSE(IsGameAddress(&url));
    V_VT(&url) = VT_I4;
    V_I4(&url) = 1;
    EXPECT_FALSE(IsGameAddress(&url));
    V_VT(&url) = VT_NULL;
    EXPECT_FALSE(IsGameAddress(&url));
}

} // namespace
