#pragma once
// The app's own folders: persistent data (kept across runs; the preference store lives there)
// and temporary cache (may be wiped by the system). Both come from the settings "data_dir" and
// "cache_dir"; empty or absent means the user's XDG data / cache home + "/vesk". A folder is
// created the first time it is asked for. Paths have no trailing slash.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace base {
class Settings;
}

namespace engine {

struct FolderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Folders {
  public:
    // An empty path stands for the default folder.
    Folders(const std::filesystem::path& data_dir, const std::filesystem::path& cache_dir);
    static Folders from_settings(const base::Settings& settings);

    // Throws FolderError naming the folder when it cannot be created.
    const std::string& persistent_data() const;
    const std::string& temporary_cache() const;

  private:
    std::string data_dir_;
    std::string cache_dir_;
};

}  // namespace engine
