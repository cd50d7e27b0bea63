/*
 * Splits the qmprobe tool's words into a command, positional values and name/value options, and
 * turns option text into numbers, virtual-key codes, hotkey modifiers and show commands. The
 * constructor fills the lists once; Option searches them. The static parsers all go through
 * ParseNumber for numeric text and return an empty optional instead of failing loudly.
 */
#include "tests/tools/CProbeArgs.h"

#include <algorithm>
#include <cwctype>
#include <utility>

namespace {

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return text;
}

} // namespace

CProbeArgs::CProbeArgs(std::vector<std::wstring> words) {
    if (words.empty()) {
        m_bValid = false;
        return;
    }
    // The first word is always the command, whatever it looks like.
    m_command = std::move(words.front());
    for (size_t i = 1; i < words.size(); ++i) {
        // Any word not starting with "--" is positional, including one that follows the options,
        // as in the test's trailing "x".
        if (words[i].rfind(L"--", 0) != 0) {
            m_positional.push_back(std::move(words[i]));
            continue;
        }
        // Every option takes a value; a trailing name without one is a usage error.
        if (i + 1 == words.size()) {
            m_bValid = false;
            return;
        }
        // The next word is taken as the value even if it itself starts with "--".
        m_options.emplace_back(std::move(words[i]), std::move(words[i + 1]));
        ++i;
    }
}

std::optional<std::wstring> CProbeArgs::Option(const std::wstring& name) const {
    for (const auto& option : m_options) {
        // With a repeated option name, the first occurrence wins.
        if (option.first == name) {
            return option.second;
        }
    }
    return std::nullopt;
}

// Decimal, or hexadecimal with a 0x prefix (window handles are printed that way).
// Signs, blanks, trailing garbage and values past 64 bits are rejected.
std::optional<unsigned long long> CProbeArgs::ParseNumber(const std::wstring& text) {
    unsigned base = 10;
    size_t start = 0;
    // Only text longer than "0x" switches to hexadecimal; "0x" alone stays decimal and fails on
    // the 'x'.
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        start = 2;
    }
    // Only the empty string reaches here, since the prefix is taken only when at least one
    // character follows it.
    if (start == text.size()) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const wchar_t c = static_cast<wchar_t>(std::towlower(text[i]));
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = static_cast<unsigned>(c - L'0');
        } else if (base == 16 && c >= L'a' && c <= L'f') {
            digit = static_cast<unsigned>(c - L'a' + 10);
        } else {
            return std::nullopt;
        }
        // The check rejects before the multiply can wrap: for value 1844674407370955161, digit 6
        // fails because (2^64-1-6)/10 is 1844674407370955160, while digit 5 passes and yields
        // exactly 2^64-1.
        if (value > (~0ULL - digit) / base) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return value;
}

// F1 to F24, a single letter or digit, or a raw virtual-key code below 256.
std::optional<UINT> CProbeArgs::ParseVirtualKey(const std::wstring& text) {
    const std::wstring key = Lower(text);
    // An "f" followed by a digit is always treated as a function key, so "f30" is rejected rather
    // than read otherwise.
    if (key.size() >= 2 && key[0] == L'f' && std::iswdigit(key[1])) {
        const auto n = ParseNumber(key.substr(1));
        // Rejecting a leading zero refuses "f01" and "f0"; VK_F1 through VK_F24 are consecutive
        // codes, so F10 is VK_F1 plus 9.
        if (n && *n >= 1 && *n <= 24 && key[1] != L'0') {
            return static_cast<UINT>(VK_F1 + *n - 1);
        }
        return std::nullopt;
    }
    // A lone "f" is a letter and gives 'F'; a single digit gives its character code, so "7" is
    // 0x37, not code 7.
    if (key.size() == 1 && ((key[0] >= L'a' && key[0] <= L'z') || std::iswdigit(key[0]))) {
        // The virtual-key code of a letter or digit is its uppercase character code, as 'A' is
        // 0x41.
        return static_cast<UINT>(std::towupper(key[0]));
    }
    const auto code = ParseNumber(key);
    // Codes from 1 to 255 are accepted; 0 and anything from 256 up are refused.
    if (code && *code > 0 && *code < 256) {
        return static_cast<UINT>(*code);
    }
    return std::nullopt;
}

// "none" or names joined by '+', e.g. "ctrl+alt"; each name at most once.
std::optional<UINT> CProbeArgs::ParseModifiers(const std::wstring& text) {
    const std::wstring combo = Lower(text);
    // "none" counts only as the whole text, so "none+alt" fails because "none" is not among the
    // names.
    if (combo == L"none") {
        return 0u;
    }
    static const std::pair<const wchar_t*, UINT> names[] = {
        {L"alt", MOD_ALT}, {L"ctrl", MOD_CONTROL}, {L"shift", MOD_SHIFT}, {L"win", MOD_WIN}};
    UINT mods = 0;
    size_t start = 0;
    // Looping while start is at most the size makes a trailing '+' produce one more, empty name,
    // which then fails the lookup.
    while (start <= combo.size()) {
        const size_t end = std::min(combo.find(L'+', start), combo.size());
        const std::wstring name = combo.substr(start, end - start);
        UINT bit = 0;
        for (const auto& entry : names) {
            if (name == entry.first) {
                bit = entry.second;
            }
        }
        // An unknown name, including an empty one from "", "+alt" or "alt+", fails, and so does a
        // repeat, since its bit is already set.
        if (bit == 0 || (mods & bit) != 0) {
            return std::nullopt;
        }
        mods |= bit;
        start = end + 1;
    }
    return mods;
}

std::optional<int> CProbeArgs::ParseShowCommand(const std::wstring& text) {
    static const std::pair<const wchar_t*, int> names[] = {
        {L"hide", SW_HIDE},         {L"show", SW_SHOW},         {L"shownormal", SW_SHOWNORMAL},
        {L"minimize", SW_MINIMIZE}, {L"maximize", SW_MAXIMIZE}, {L"restore", SW_RESTORE},
        {L"showna", SW_SHOWNA}};
    const std::wstring name = Lower(text);
    for (const auto& entry : names) {
        if (name == entry.first) {
            return entry.second;
        }
    }
    // The number is parsed from the original text; ParseNumber lowercases hexadecimal digits
    // itself.
    const auto code = ParseNumber(text);
    if (code && *code <= SW_MAX) {
        return static_cast<int>(*code);
    }
    return std::nullopt;
}
