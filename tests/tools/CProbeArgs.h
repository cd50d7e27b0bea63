#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Command line of the qmprobe tool: a command word, positional values and
// "--name value" options, plus parsers for the values the commands take.
class CProbeArgs {
public:
    explicit CProbeArgs(std::vector<std::wstring> words);

    bool IsValid() const { return m_bValid; }
    const std::wstring& Command() const { return m_command; }
    size_t PositionalCount() const { return m_positional.size(); }
    const std::wstring& Positional(size_t index) const { return m_positional.at(index); }
    std::optional<std::wstring> Option(const std::wstring& name) const;

    static std::optional<unsigned long long> ParseNumber(const std::wstring& text);
    static std::optional<UINT> ParseVirtualKey(const std::wstring& text);
    static std::optional<UINT> ParseModifiers(const std::wstring& text);
    static std::optional<int> ParseShowCommand(const std::wstring& text);

private:
    bool m_bValid = true;
    std::wstring m_command;
    std::vector<std::wstring> m_positional;
    std::vector<std::pair<std::wstring, std::wstring>> m_options;
};
