// The tests' launcher tells what the boss key did to the game's sound: while
// QUILLMOOR_AUDIO_LOG names a file, a thread of its own writes the state of the game's
// audio session there every few milliseconds, as "endpoints=N muted=M". Under Wine no
// other process can read a session, and the shipped launcher has no such thread.
#include "tests/support/GameAudioState.h"
#include <windows.h>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kPeriodMs = 50;

// Written beside the log and renamed over it, so a reader never sees half a line.
void Write(const std::wstring& path, const GameAudioState& state) {
    const std::string line = "endpoints=" + std::to_string(state.endpoints) +
                             " muted=" + std::to_string(state.muted) + "\n";
    const std::wstring partial = path + L".partial";
    const HANDLE file = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
    ::MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

DWORD WINAPI Report(LPVOID) {
    const std::wstring path = ::_wgetenv(L"QUILLMOOR_AUDIO_LOG");
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (;;) {
        Write(path, ReadGameAudioState());
        ::Sleep(kPeriodMs);
    }
}

// Runs as the program starts; the thread ends with the process.
const bool g_reporting = [] {
    if (!::_wgetenv(L"QUILLMOOR_AUDIO_LOG"))
        return false;
    const HANDLE thread = ::CreateThread(nullptr, 0, &Report, nullptr, 0, nullptr);
    if (thread)
        ::CloseHandle(thread);
    return thread != nullptr;
}();

} // namespace
