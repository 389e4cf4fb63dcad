#pragma once
// A regular file opened for reading below a folder, one path component at a time without
// following symbolic links, so that whatever the components are, the file opened lies inside
// that folder. Only regular files are opened, and opening never blocks (a FIFO, a device or a
// socket is refused, not waited on). The handle owns the descriptor and closes it when the last
// copy goes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace server {

class PublicFile {
  public:
    // The file `components` (each already checked with is_safe_name) below `folder`; null when
    // any step is missing, is a link, or the end is not a regular file.
    static std::shared_ptr<PublicFile> open(const std::filesystem::path& folder,
                                            const std::vector<std::string>& components);
    PublicFile(const PublicFile&) = delete;
    PublicFile& operator=(const PublicFile&) = delete;
    ~PublicFile();

    std::uint64_t size() const { return size_; }
    // Reads up to `length` bytes at `offset` into `out`; the count read, or -1 on an error.
    long long read_at(std::uint64_t offset, char* out, std::size_t length) const;

  private:
    PublicFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

// The media type answered for a file name, by its extension.
std::string content_type_for(const std::string& file_name);

}  // namespace server
