#pragma once
// Putting a prepared folder in the place of another in one step. With `target` present the two
// are exchanged atomically (Linux renameat2 with RENAME_EXCHANGE), so a process killed at any
// moment leaves at `target` either the old folder or the new one, whole, never neither; the old
// folder is then at `staged`, for the caller to remove. With no `target`, `staged` is renamed to
// it. Both must lie on one file system. A file system that cannot exchange is an error, never a
// two-step move.
#include <filesystem>

namespace base {

// Throws FileError (TextFile.h) when the swap cannot be made; both folders then stay as they
// were.
void swap_folder_into_place(const std::filesystem::path& staged,
                            const std::filesystem::path& target);

}  // namespace base
