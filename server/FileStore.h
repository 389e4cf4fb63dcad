#pragma once
// Files the server's scripts write: each is written whole to a temporary file in a scratch
// folder on the same file system, flushed to disk and renamed over its target, so a reader sees
// the old file or the new one, never part of one, and a failed write leaves the old one. What a
// crash leaves in a scratch folder is removed by empty_scratch() when the server starts again.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace server {

struct FileStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::filesystem::perms kPublicFileMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
    std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// Writes `bytes` to `target` (its folder is created when missing). `mode` is the file's
// permission bits. Throws FileStoreError.
void replace_file(const std::filesystem::path& scratch, const std::filesystem::path& target,
                  std::string_view bytes, std::filesystem::perms mode = kPublicFileMode);

// Removes everything in `scratch` (the folder itself stays); a folder that is missing is made.
void empty_scratch(const std::filesystem::path& scratch);

// A new empty file in `scratch` with a name of its own, open for writing, removed when the
// object goes unless it was renamed away with keep_as().
class ScratchFile {
  public:
    explicit ScratchFile(const std::filesystem::path& scratch);
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile();

    const std::filesystem::path& path() const { return path_; }
    std::uint64_t size() const { return size_; }
    // Adds `bytes` at the end; throws FileStoreError.
    void append(std::string_view bytes);
    // Sets the permission bits, flushes the file to disk and closes it; throws FileStoreError.
    void finish(std::filesystem::perms mode);
    // All of `bytes`, then finish(mode).
    void write(std::string_view bytes, std::filesystem::perms mode);
    // Renames the (finished) file to `target`; throws FileStoreError.
    void keep_as(const std::filesystem::path& target);

  private:
    void close_fd() noexcept;

    std::filesystem::path path_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    bool kept_ = false;
};

}  // namespace server
