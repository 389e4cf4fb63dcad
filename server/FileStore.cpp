/*
 * Writes files by way of a scratch file that is created, appended to, finished and then renamed to
 * its target. A ScratchFile owns both the descriptor and the name on disk, and its destructor
 * releases whichever it still holds, so an exception at any step cleans up. replace_file() runs
 * the whole sequence.
 */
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
    // mkostemp replaces the X's in `pattern` itself, which is why path_ is taken from it
    // afterwards. A folder that could not be made shows up here as a failed open.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        throw FileStoreError(
            fmt::format("cannot create a file in {}: {}", scratch.string(), std::strerror(errno)));
    path_ = pattern;
}

ScratchFile::~ScratchFile() {
    close_fd();
    if (!kept_) ::unlink(path_.c_str());
}

void ScratchFile::close_fd() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// write() may take only part of the bytes or be interrupted by a signal, so the loop goes on from
// `done`. size_ grows only once the whole piece is written.
void ScratchFile::append(std::string_view bytes) {
    if (fd_ < 0) throw FileStoreError(fmt::format("{} is closed", path_.string()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw FileStoreError(
                fmt::format("cannot write {}: {}", path_.string(), std::strerror(errno)));
        done += static_cast<std::size_t>(n);
    }
    size_ += bytes.size();
}

void ScratchFile::finish(std::filesystem::perms mode) {
    if (fd_ < 0) throw FileStoreError(fmt::format("{} is closed", path_.string()));
    bool ok = ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 && ::fsync(fd_) == 0;
    // Saved before close() can overwrite it. close() stands on the left of the && below so that it
    // runs even after a failure.
    int error = errno;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (!ok)
        throw FileStoreError(
            fmt::format("cannot write {}: {}", path_.string(), std::strerror(error)));
}

void ScratchFile::write(std::string_view bytes, std::filesystem::perms mode) {
    append(bytes);
    finish(mode);
}

void ScratchFile::keep_as(const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (::rename(path_.c_str(), target.c_str()) != 0)
        throw FileStoreError(
            fmt::format("cannot put {} in place: {}", target.string(), std::strerror(errno)));
    // Set only after the rename succeeded; until then the destructor still removes the scratch
    // file.
    kept_ = true;
}

void replace_file(const std::filesystem::path& scratch, const std::filesystem::path& target,
                  std::string_view bytes, std::filesystem::perms mode) {
    ScratchFile file(scratch);
    file.write(bytes, mode);
    file.keep_as(target);
}

void empty_scratch(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        std::filesystem::remove_all(entry.path());
}

}  // namespace server
