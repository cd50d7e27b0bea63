#pragma once
#include <string>

// A drive of the prefix mapped to a folder for one test, as a player's second disk would
// be: the folder is then that drive's root. The drive goes with the object.
class FakeDrive {
public:
    explicit FakeDrive(const std::wstring& folder);
    ~FakeDrive();
    FakeDrive(const FakeDrive&) = delete;
    FakeDrive& operator=(const FakeDrive&) = delete;

    bool IsMapped() const { return m_mapped; }
    // "Q:\" for drive Q.
    std::wstring Root() const { return std::wstring(1, m_letter) + L":\\"; }

private:
    wchar_t m_letter = 0;
    bool m_mapped = false;
};
