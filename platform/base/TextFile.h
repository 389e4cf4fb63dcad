#pragma once
// Whole-file text access for the files that matter. Reading drops a leading UTF-8 byte-order
// mark, as the makers' tools may write one. Writing goes to a temporary name in the same folder,
// is flushed to disk and then renamed over the target, so a reader (or a process killed in the
// middle) sees either the old file or the whole new one, never a part.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace base {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws FileError when the file cannot be opened or read.
std::string read_text_file(const std::filesystem::path& path);

// Throws FileError when any step fails; the target is then untouched and no temporary is left.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

// The temporary name write_file_atomically uses for `path` (tests look for leftovers).
std::filesystem::path temporary_name_for(const std::filesystem::path& path);

}  // namespace base
