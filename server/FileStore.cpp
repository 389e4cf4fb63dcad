#include "server/FileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

namespace server {

ScratchFile::ScratchFile(const std::filesystem::path& scratch) {
    std::error_code ec;
    std::filesystem::create_directories(scratch, ec);
    std::string pattern = (scratch / "writing-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw FileStoreError(
            fmt::format("cannot create a file in {}: {}", scratch.string(), std::strerror(errno)));
    ::close(fd);
    path_ = pattern;
}

ScratchFile::~ScratchFile() {
    if (!kept_) ::unlink(path_.c_str());
}

void ScratchFile::write(std::string_view bytes, std::filesystem::perms mode) {
    int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (fd >= 0) ::close(fd);
    if (!ok)
        throw FileStoreError(
            fmt::format("cannot write {}: {}", path_.string(), std::strerror(error)));
}

void ScratchFile::keep_as(const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw FileStoreError(
            fmt::format("cannot put {} in place: {}", target.string(), std::strerror(errno)));
    kept_ = true;
}

void replace_file(const std::filesystem::path& scratch, const std::filesystem::path& target,
                  std::string_view bytes, std::filesystem::perms mode) {
    ScratchFile file(scratch);
    file.write(bytes, mode);
    file.keep_as(target);
}

}  // namespace server
