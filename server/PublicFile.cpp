/*
 * Walks from a folder to a file by descriptors, opening each component relative to the directory
 * opened just before it. The handle that results is read by offset with pread, which leaves the
 * file position alone, so several readers can share one handle.
 */
#include "server/PublicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace server {

std::shared_ptr<PublicFile> PublicFile::open(const std::filesystem::path& folder,
                                             const std::vector<std::string>& components) {
    // The folder itself may be reached through a link; only the components below it may not be
    // links.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || components.empty()) {
        if (dir >= 0) ::close(dir);
        return nullptr;
    }
    // Opens the directories before the last component. For "contents", "thumbs", "a.jpg" it runs
    // twice, closing the parent after each step, so no descriptor is left over when a step fails.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        int next = ::openat(dir, components[i].c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        ::close(dir);
        if (next < 0) return nullptr;
        dir = next;
    }
    // Without blocking, so that a FIFO or a device is seen for what it is, not waited on.
    int fd = ::openat(dir, components.back().c_str(),
                      O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    ::close(dir);
    if (fd < 0) return nullptr;
    struct stat info {};
    // The check is made on the open descriptor and not on the path, so the file judged is the file
    // later read. Its size is fixed at this moment.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<PublicFile>(
        new PublicFile(fd, static_cast<std::uint64_t>(info.st_size)));
}

PublicFile::~PublicFile() {
    ::close(fd_);
}

// The count can be less than `length`, and 0 means `offset` is at or past the end.
long long PublicFile::read_at(std::uint64_t offset, char* out, std::size_t length) const {
    ssize_t n = ::pread(fd_, out, length, static_cast<off_t>(offset));
    return n < 0 ? -1 : static_cast<long long>(n);
}

// The comparison is case-sensitive: "a.jpg" is a picture, while "a.JPG" falls through to the
// general binary type.
std::string content_type_for(const std::string& file_name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kTypes{{
        {".jpg", "image/jpeg"},
        {".png", "image/png"},
        {".mp4", "video/mp4"},
        {".zip", "application/zip"},
        {".txt", "text/plain; charset=utf-8"},
        {".json", "application/json; charset=utf-8"},
        {".wuxcr", "text/plain; charset=utf-8"},
    }};
    std::string_view name = file_name;
    for (const auto& [extension, type] : kTypes)
        if (name.size() >= extension.size() &&
            name.substr(name.size() - extension.size()) == extension)
            return std::string(type);
    return "application/octet-stream";
}

}  // namespace server
