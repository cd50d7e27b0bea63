#pragma once
#include <string>

// These tests purge the real browser cache and make Unix links, so they run only inside
// a Wine prefix made for them.
bool RunningUnderWine();
// Starts a Unix program; Wine runs it beside the Windows processes and gives no handle
// on it, so callers wait for its effect.
bool StartUnixCommand(const std::wstring& commandLine);
// Waits up to `ms` for `path` to exist (or, with `exists` false, to be gone).
bool WaitForPath(const std::wstring& path, bool exists, unsigned ms);
// The Unix path of a Windows path, in single quotes for a shell; empty when unknown.
std::wstring QuotedUnixPath(const std::wstring& path);
// A Unix symbolic link at `link` to `target`, as a user's own tools would make one.
bool MakeUnixSymlink(const std::wstring& target, const std::wstring& link);
