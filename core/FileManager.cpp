/*
 * Deletes folder trees and renames files by extension. A folder to delete and each own folder are
 * first resolved to absolute paths and then compared part by part, so ".." and symbolic links
 * count by where they lead. Renaming does not consult the own folders.
 */
#include "core/FileManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/FileName.h"
#include "platform/engine/Engine.h"

namespace fs = std::filesystem;

namespace {

// Absolute, with "." and ".." resolved and symbolic links of existing parts followed.
fs::path resolved(const fs::path& path) {
    // weakly_canonical also takes a path whose last parts do not exist, where canonical would
    // fail.
    return fs::weakly_canonical(fs::absolute(path)).lexically_normal();
}

// Compares whole parts, not text: with the root /data/app, /data/app/x is inside, while
// /data/application and /data/app itself are not.
bool strictly_inside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        if (p == path.end() || *p != *r) return false;
    }
    // A trailing separator adds an empty last part, so a non-empty one must remain: "/data/app/"
    // is still the root itself.
    return std::any_of(p, path.end(), [](const fs::path& part) { return !part.empty(); });
}

}  // namespace

FileManager::FileManager() {
    // A folder that is not set is left out, so an empty text does not become a root.
    for (const std::string& folder :
         {Pelto_Statics::local_parent_path, vesk_Statics::local_parent_path})
        if (!folder.empty()) own_folders_.emplace_back(folder);
    if (const engine::Engine* e = engine::Engine::current_or_null()) {
        own_folders_.emplace_back(e->folders().persistent_data());
        own_folders_.emplace_back(e->folders().temporary_cache());
    }
}

FileManager::FileManager(std::vector<fs::path> own_folders)
    : own_folders_(std::move(own_folders)) {}

bool FileManager::is_below_own_folder(const fs::path& path) const {
    const fs::path target = resolved(path);
    return std::any_of(own_folders_.begin(), own_folders_.end(), [&](const fs::path& root) {
        return strictly_inside(target, resolved(root));
    });
}

void FileManager::delete_all_folder(const std::string& folder) const {
    const fs::path path(folder);
    // symlink_status does not follow links, so a link to a folder is not taken for a folder and
    // stays.
    if (!fs::is_directory(fs::symlink_status(path))) return;
    if (!is_below_own_folder(path))
        throw FileManagerError(
            fmt::format("refusing to delete {}: it is not below the app's folders", folder));
    fs::remove_all(path);
}

void FileManager::change_extension(const std::string& folder, const std::string& text1,
                                   const std::string& text2, const std::string& target) const {
    // The names are gathered first, because renaming during the listing could make it skip a file
    // or meet one twice.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        std::string extension(base::extension_of(name));
        if (extension.empty()) continue;
        if (extension == text1) extension = target;
        if (extension == text2) extension = target;
        const std::string new_name =
            name.substr(0, name.size() - base::extension_of(name).size()) + extension;
        // An unchanged name must be skipped here, or the check below would find the file itself
        // and throw.
        if (new_name == name) continue;
        const fs::path renamed = file.parent_path() / new_name;
        // A rename can silently replace an existing file, hence the check; symlink_status makes a
        // link with no target count as existing too.
        if (fs::exists(fs::symlink_status(renamed)))
            throw FileManagerError(fmt::format("cannot rename {}: {} already exists", file.string(),
                                               renamed.string()));
        fs::rename(file, renamed);
    }
}
