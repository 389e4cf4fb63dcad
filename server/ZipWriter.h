#pragma once
// Writes a zip whose every entry is protected with the traditional PKWARE encryption under one
// password, as the phones' package and thumbnail readers expect. The archive is written to a
// temporary name and renamed into place, so a failed write leaves no partial zip behind.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct ZipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ZipEntry {
    std::string name;  // name inside the archive, a plain file name
    std::filesystem::path source;
};

void write_encrypted_zip(const std::filesystem::path& out, const std::vector<ZipEntry>& entries,
                         const std::string& password);

}  // namespace server
