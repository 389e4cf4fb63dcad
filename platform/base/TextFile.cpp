/*
 * Reads and writes whole files, turning a failed step into a FileError that carries the system's
 * error text. The write path has a fixed order: temporary file, all bytes, fsync, close, rename; a
 * failure after the temporary is created removes it again.
 */
#include "platform/base/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace base {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTemporarySuffix = ".part";

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error) {
    throw FileError(fmt::format("{} {}: {}", what, path.string(), std::strerror(error)));
}

}  // namespace

std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("cannot open", path, errno);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail("cannot read", path, errno);
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

std::filesystem::path temporary_name_for(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    // += appends without a separator: "a.json" becomes "a.json.part" in the same folder, which
    // lets the later rename replace the target in one step.
    temp += kTemporarySuffix;
    return temp;
}

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = temporary_name_for(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create", temp, errno);
    const auto give_up = [&](std::string_view what) {
        // Saved first, since close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail(what, temp, error);
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            give_up("cannot write");
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that the new name cannot reach the disk ahead of its contents.
    if (::fsync(fd) != 0) give_up("cannot flush");
    // give_up is not used here, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot close", temp, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail("cannot move into place", path, error);
    }
}

}  // namespace base
