/*
 * Table-driven tests of CProbeArgs' value parsers and its command-line split, each case printing
 * its input when it fails.
 */
#include "tests/tools/CProbeArgs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct NumberCase {
    const wchar_t* text;
    std::optional<unsigned long long> expected;
};

TEST(CProbeArgsTest, ParsesDecimalAndHexNumbersAndRejectsTheRest) {
    // The pair 18446744073709551615 and 18446744073709551616 probes the overflow check at 2^64, in
    // decimal and in hexadecimal; "0x" fails because the prefix needs a digit after it.
    const NumberCase cases[] = {
        {L"0", 0ULL},
        {L"1234", 1234ULL},
        {L"0x1a2B", 0x1a2bULL},
        {L"0XFF", 0xffULL},
        {L"18446744073709551615", 18446744073709551615ULL},
        {L"0xffffffffffffffff", 0xffffffffffffffffULL},
        {L"18446744073709551616", std::nullopt},
        {L"0x10000000000000000", std::nullopt},
        {L"", std::nullopt},
        {L"0x", std::nullopt},
        {L"-1", std::nullopt},
        {L"+1", std::nullopt},
        {L" 1", std::nullopt},
        {L"12ab", std::nullopt},
        {L"0x12g", std::nullopt},
    };
    // The streamed input names the failing case, since the table shares a single expectation.
    for (const auto& c : cases) {
        EXPECT_EQ(CProbeArgs::ParseNumber(c.text), c.expected) << "input: \"" << c.text << '"';
    }
}

struct KeyCase {
    const wchar_t* text;
    std::optional<UINT> expected;
};

TEST(CProbeArgsTest, ParsesFunctionKeysLettersDigitsAndCodes) {
    // "7" checks that a single digit maps to its character code rather than the number 7, while
    // "F01" and "F0" check the leading-zero rule and "0x0" that code 0 is refused.
    const KeyCase cases[] = {
        {L"F10", VK_F10},
        {L"f11", VK_F11},
        {L"F1", VK_F1},
        {L"F24", VK_F24},
        {L"a", 'A'},
        {L"Z", 'Z'},
        {L"7", '7'},
        {L"0x79", 0x79u},
        {L"255", 255u},
        {L"F0", std::nullopt},
        {L"F25", std::nullopt},
        {L"F01", std::nullopt},
        {L"0x0", std::nullopt},
        {L"256", std::nullopt},
        {L"", std::nullopt},
        {L"Fx", std::nullopt},
        {L"enter", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CProbeArgs::ParseVirtualKey(c.text), c.expected) << "input: \"" << c.text << '"';
    }
}

TEST(CProbeArgsTest, ParsesModifierCombinationsEachNameOnce) {
    // "alt+" and "+alt" each produce an empty name, and "none+alt" shows that "none" is accepted
    // only on its own.
    const KeyCase cases[] = {
        {L"none", 0u},
        {L"alt", static_cast<UINT>(MOD_ALT)},
        {L"Ctrl+Shift", static_cast<UINT>(MOD_CONTROL | MOD_SHIFT)},
        {L"win+alt+ctrl+shift", static_cast<UINT>(MOD_WIN | MOD_ALT | MOD_CONTROL | MOD_SHIFT)},
        {L"", std::nullopt},
        {L"alt+", std::nullopt},
        {L"+alt", std::nullopt},
        {L"alt+alt", std::nullopt},
        {L"meta", std::nullopt},
        {L"none+alt", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CProbeArgs::ParseModifiers(c.text), c.expected) << "input: \"" << c.text << '"';
    }
}

TEST(CProbeArgsTest, ParsesShowCommandsByNameOrNumber) {
    struct ShowCase {
        const wchar_t* text;
        std::optional<int> expected;
    };
    // "9" equals SW_RESTORE, "11" is SW_MAX, the highest accepted number, and "maximise" checks
    // that unknown names are not parsed as numbers.
    const ShowCase cases[] = {
        {L"hide", SW_HIDE},         {L"Maximize", SW_MAXIMIZE},  {L"restore", SW_RESTORE},
        {L"minimize", SW_MINIMIZE}, {L"9", SW_RESTORE},          {L"11", SW_MAX},
        {L"12", std::nullopt},      {L"maximise", std::nullopt}, {L"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CProbeArgs::ParseShowCommand(c.text), c.expected) << "input: \"" << c.text << '"';
    }
}

TEST(CProbeArgsTest, SplitsCommandPositionalsAndOptions) {
    // "--mods" and "--wait" each consume the word after them, so "F10" and the trailing "x" are
    // the only two positionals.
    const CProbeArgs args({L"hotkey", L"F10", L"--mods", L"ctrl", L"--wait", L"500", L"x"});
    ASSERT_TRUE(args.IsValid());
    EXPECT_EQ(args.Command(), L"hotkey");
    ASSERT_EQ(args.PositionalCount(), 2u);
    EXPECT_EQ(args.Positional(0), L"F10");
    EXPECT_EQ(args.Positional(1), L"x");
    EXPECT_EQ(args.Option(L"--mods"), std::wstring(L"ctrl"));
    EXPECT_EQ(args.Option(L"--wait"), std::wstring(L"500"));
    EXPECT_EQ(args.Option(L"--title"), std::nullopt);
}

TEST(CProbeArgsTest, RejectsAnEmptyLineAndAnOptionWithoutValue) {
    EXPECT_FALSE(CProbeArgs({}).IsValid());
    // "--title" is the last word and so has no value, which makes the whole line invalid.
    EXPECT_FALSE(CProbeArgs({L"find", L"--title"}).IsValid());
    EXPECT_TRUE(CProbeArgs({L"screen"}).IsValid());
}

} // namespace
