#include "cache/CDirectoryListing.h"

namespace {

// A few dozen entries a batch, and always room for one whose name has the longest length
// a file system allows. Small, because a walk keeps one listing open for each level of
// depth.
constexpr size_t kBatchBytes = 4096;

} // namespace

CDirectoryListing::CDirectoryListing(HANDLE folder)
    : m_folder(folder), m_buffer(kBatchBytes / sizeof(DWORD)) {}

bool CDirectoryListing::Next() {
    if (m_entry && m_entry->NextEntryOffset) {
        m_entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(
            reinterpret_cast<const BYTE*>(m_entry) + m_entry->NextEntryOffset);
        return true;
    }
    return ReadBatch();
}

bool CDirectoryListing::ReadBatch() {
    const FILE_INFO_BY_HANDLE_CLASS kind =
        m_started ? FileIdBothDirectoryInfo : FileIdBothDirectoryRestartInfo;
    m_started = true;
    m_entry = nullptr;
    if (!::GetFileInformationByHandleEx(m_folder, kind, m_buffer.data(),
                                        static_cast<DWORD>(m_buffer.size() * sizeof(DWORD))))
        return false;
    m_entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(m_buffer.data());
    return true;
}

std::wstring_view CDirectoryListing::Name() const {
    return {m_entry->FileName, m_entry->FileNameLength / sizeof(wchar_t)};
}
