/*
 * Settles the data and cache paths once, at construction, from the given folders or the XDG
 * environment variables. The folders are created when asked for, and again on a later call if they
 * have disappeared.
 */
#include "platform/engine/Folders.h"

#include <cstdlib>

#include <fmt/format.h>

#include "platform/base/Settings.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "vesk";

std::filesystem::path xdg_home(const char* variable, const char* fallback_below_home) {
    // A relative value is ignored. With the variable unset and HOME=/home/u, ".cache" gives
    // /home/u/.cache.
    if (const char* value = std::getenv(variable); value != nullptr && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && *home != '\0' ? home : "/tmp") /
           fallback_below_home;
}

std::string without_trailing_slash(std::filesystem::path path) {
    // Turns "/a/b/../c//" into "/a/c"; the length test keeps a lone "/".
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Returns its argument, so callers must pass a string that outlives the result. A folder that
// already exists is no error.
const std::string& ensured(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw FolderError(fmt::format("folder {} cannot be made: {}", folder, ec.message()));
    return folder;
}

}  // namespace

Folders::Folders(const std::filesystem::path& data_dir, const std::filesystem::path& cache_dir)
    : data_dir_(without_trailing_slash(
          data_dir.empty() ? xdg_home("XDG_DATA_HOME", ".local/share") / kAppFolder : data_dir)),
      cache_dir_(without_trailing_slash(
          cache_dir.empty() ? xdg_home("XDG_CACHE_HOME", ".cache") / kAppFolder : cache_dir)) {}

Folders Folders::from_settings(const base::Settings& settings) {
    return Folders(settings.get_string("data_dir"), settings.get_string("cache_dir"));
}

const std::string& Folders::persistent_data() const {
    return ensured(data_dir_);
}

const std::string& Folders::temporary_cache() const {
    return ensured(cache_dir_);
}

}  // namespace engine
