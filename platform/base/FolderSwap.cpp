/*
 * Looks at what stands at the target to choose between exchanging two folders and a plain rename,
 * makes that single rename call, then flushes the parent folder.
 */
#include "platform/base/FolderSwap.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/base/TextFile.h"

namespace base {

void swap_folder_into_place(const std::filesystem::path& staged,
                            const std::filesystem::path& target) {
    std::error_code ec;
    // Does not follow links, so a symbolic link at the target, even one to a folder, is refused
    // below.
    const auto target_status = std::filesystem::symlink_status(target, ec);
    int result = 0;
    if (std::filesystem::exists(target_status)) {
        if (!std::filesystem::is_directory(target_status))
            throw FileError(
                fmt::format("cannot swap into {}: it is not a folder", target.string()));
        result = ::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
    } else {
        // Refuses to replace anything that appeared meanwhile.
        result = ::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    }
    if (result != 0)
        throw FileError(fmt::format("cannot swap {} into {}: {}", staged.string(), target.string(),
                                    std::strerror(errno)));
    // The swap itself reaches the disk with the parent folder.
    const int fd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The swap is already made by now, so a parent that cannot be opened is passed over rather
    // than thrown as a failed swap.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace base
