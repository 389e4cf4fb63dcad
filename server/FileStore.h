#pragma once
// Files the server's scripts write: each is written whole to a temporary file in a scratch
// folder on the same file system, flushed to disk and renamed over its target, so a reader sees
// the old file or the new one, never part of one, and a failed write leaves the old one.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace server {

struct FileStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `target` (its folder is created when missing). `mode` is the file's
// permission bits. Throws FileStoreError.
void replace_file(const std::filesystem::path& scratch, const std::filesystem::path& target,
                  std::string_view bytes,
                  std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                std::filesystem::perms::owner_write |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);

// A new empty file in `scratch` with a name of its own, removed when the object goes unless
// it was renamed away with keep_as().
class ScratchFile {
  public:
    explicit ScratchFile(const std::filesystem::path& scratch);
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    const std::filesystem::path& path() const { return path_; }
    // Writes all of `bytes` and flushes them to disk; throws FileStoreError.
    void write(std::string_view bytes, std::filesystem::perms mode);
    // Renames the file to `target`; throws FileStoreError.
    void keep_as(const std::filesystem::path& target);

  private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace server
