/*
 * Maps a folder as a drive by linking a free letter in the prefix's dosdevices folder to it, and
 * removes that link again on destruction.
 */
#include "tests/cache/FakeDrive.h"
#include "tests/cache/WineHost.h"
#include <windows.h>

namespace {

wchar_t FreeLetter() {
    const DWORD used = ::GetLogicalDrives();
    for (wchar_t letter = L'Q'; letter <= L'Y'; ++letter) {
        // Bit n of the mask is drive A+n; for R that is 1u << 17.
        if (!(used & (1u << (letter - L'A'))))
            return letter;
    }
    return 0;
}

std::wstring DosDevice(wchar_t letter) {
    // ORing with 0x20 lowercases the letter, so Q becomes q.
    return L"$WINEPREFIX/dosdevices/" + std::wstring(1, static_cast<wchar_t>(letter | 0x20)) + L":";
}

} // namespace

// Wine maps drives through the prefix's dosdevices folder and reads it afresh.
FakeDrive::FakeDrive(const std::wstring& folder) {
    const wchar_t letter = FreeLetter();
    const std::wstring target = QuotedUnixPath(folder);
    if (!letter || target.empty() ||
        !StartUnixCommand(L"/bin/sh -c \"ln -s " + target + L" " + DosDevice(letter) + L"\""))
        return;
    m_letter = letter;
    m_mapped = WaitForPath(Root(), true, 10000);
}

FakeDrive::~FakeDrive() {
    // A zero letter means the constructor never started the link, so there is nothing to remove.
    if (!m_letter)
        return;
    if (StartUnixCommand(L"/bin/sh -c \"rm -f " + DosDevice(m_letter) + L"\""))
        WaitForPath(Root(), false, 10000);
}
