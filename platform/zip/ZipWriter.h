#pragma once
// Writes a zip whose every file entry is protected with the traditional PKWARE encryption under
// one password (none when the password is empty), as the phones' package and thumbnail readers
// expect. The archive is written to a temporary name and renamed into place, so a failed write
// leaves no partial zip behind and an earlier zip of that name stays.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/zip/Unzip.h"

namespace zipfile {

struct ZipEntry {
    // Name inside the archive: "a.jpg", "sub/b.jpg", or a folder "sub/" (then no source).
    std::string name;
    std::filesystem::path source;
};

// Throws ZipError for a refused entry name (as is_safe_entry_name), an unreadable source or a
// failed write.
void write_encrypted_zip(const std::filesystem::path& out, const std::vector<ZipEntry>& entries,
                         const std::string& password);

// The entries of a folder and everything below it, in name order: a folder entry for every
// folder (so empty ones are kept), a file entry for every regular file. Links are refused.
std::vector<ZipEntry> entries_of_folder(const std::filesystem::path& folder);

}  // namespace zipfile
