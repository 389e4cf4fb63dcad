#pragma once
// Unpacking a zip archive (traditional PKWARE passwords included) into a folder, for archives
// that come from outside. An entry is refused when its name would leave the folder (absolute
// names, drive letters, "." or ".." components, backslashes) or when it is a symbolic link;
// so is an archive with more entries or more unpacked bytes than the limits allow. A refused
// entry, a wrong password or a damaged archive fails the whole extraction.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zipfile {

struct ZipError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Limits {
    std::uint64_t max_bytes;  // unpacked, all entries together
    std::size_t max_entries;
};

struct ExtractOptions {
    // Unpack into a folder that may exist (created when missing): a file of an entry's name is
    // replaced, never followed, and a link on the way to an entry fails the extraction. Without
    // it the folder must not exist yet.
    bool into_existing_folder = false;
    // Every unpacked file and folder is on disk (fsync) before extract_all returns.
    bool flush_to_disk = false;
};

// "a/b.jpg" and "a/" pass; "../a", "/a", "C:a", "a\\b", "a//b", "./a" do not.
bool is_safe_entry_name(std::string_view name);

// Unpacks every entry of `archive` into `folder` (created; see ExtractOptions); on failure
// throws ZipError and leaves whatever was unpacked for the caller to remove.
void extract_all(const std::filesystem::path& archive, const std::filesystem::path& folder,
                 const std::string& password, const Limits& limits,
                 const ExtractOptions& options = {});

}  // namespace zipfile
