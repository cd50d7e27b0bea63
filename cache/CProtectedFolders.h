#pragma once
#include "cache/EntryFacts.h"
#include <vector>

// The folders that no cache purge may wipe: every volume's and every drive's root, and the
// user's profile and the well-known folders of the user and the system, with every folder
// above them. Each is
// known by where it really is, links resolved, so that a cache folder pointed at one of
// them, or at a link to one, is recognised whatever path it was given by.
class CProtectedFolders {
public:
    CProtectedFolders();

    bool Covers(const EntryFacts& folder) const;

private:
    std::vector<EntryFacts> m_folders;
};
