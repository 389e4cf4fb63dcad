#pragma once
// A fresh folder under the system's temporary folder for one test (or one fixture), removed with
// everything in it when this goes away. Its name holds the running test's name when there is
// one, the process id and a counter, so parallel test processes never share one.
#include <filesystem>
#include <string>
#include <string_view>

namespace testkit {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // path() / relative
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

    // Writes `bytes` to `relative` below the folder, creating its parent folders.
    std::filesystem::path write(const std::filesystem::path& relative,
                                std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// The whole file; empty when it cannot be read.
std::string read_all(const std::filesystem::path& file);
// Writes `bytes` as the whole file, creating its parent folders.
void write_all(const std::filesystem::path& file, std::string_view bytes);

}  // namespace testkit
