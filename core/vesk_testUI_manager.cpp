/*
 * Switches the whole app between test and normal mode and wipes its cache folder on request. The
 * mode lives in static flags of Pelto_Statics and vesk_Statics, not in the component: a click
 * writes the flags and then reloads the scene, and on_start reads them to set the labels and the
 * updater switches. The wipe is split into a check, is_own_cache_folder, and a deletion,
 * delete_files_in. The deletion doesn't check the folder itself, so the check has to come first.
 */
#include "core/vesk_testUI_manager.h"

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/PlatformInfo.h"

namespace {

namespace fs = std::filesystem;

// The path made absolute and plain, following links as far as they exist.
fs::path plain(const fs::path& path) {
    std::error_code ec;
    fs::path made = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // The fallback tidies "." and ".." by text alone, so links stay unresolved here.
    if (ec) made = fs::absolute(path, ec).lexically_normal();
    return made;
}

// An unset variable reads as empty, since a std::string must not be built from a null pointer.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Folders that other programs share.
std::vector<fs::path> shared_folders() {
    std::vector<fs::path> shared = {"/", "/tmp", "/var/tmp", "/var/cache", "/home", "/root"};
    const std::string home = environment("HOME");
    // Without a home, ".cache" and ".local" would be relative paths and would later be resolved
    // against the working directory.
    if (!home.empty()) {
        shared.push_back(home);
        shared.push_back(fs::path(home) / ".cache");
        shared.push_back(fs::path(home) / ".local");
        shared.push_back(fs::path(home) / ".local" / "share");
    }
    for (const char* name : {"XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        if (const std::string value = environment(name); !value.empty()) shared.push_back(value);
    return shared;
}

// Whether `inner` is `outer` or lies below it.
bool is_within(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, not characters: "/a/bc" is not within "/a/b", because "bc"
    // differs from "b".
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

vesk_testUI_manager::vesk_testUI_manager() {
    expose("onClick_testmode", &vesk_testUI_manager::onClick_testmode);
    expose("onClick_nomalMode", &vesk_testUI_manager::onClick_nomalMode);
    expose("onClick_delete_allData", &vesk_testUI_manager::onClick_delete_allData);
    expose("reload_thisScene", &vesk_testUI_manager::reload_thisScene);
}

void vesk_testUI_manager::on_start() {
    // Looked up by name first, so a root that is already present is not created twice.
    if (engine().find(kFrontRootName) == nullptr && !uiroot_frontMost_forTest_prefab.empty())
        ObjectHelper::create_obj(uiroot_frontMost_forTest_prefab, nullptr, kFrontRootName);
    show_mode();
    // The makers' PC: the engine's editor platforms, or the editor build the makers run on any
    // platform (without this, `app --editor` alone never offered the screen updaters).
    using services::PlatformKind;
    const PlatformKind platform = services::platform_kind();
    if (services::is_editor_build() || platform == PlatformKind::windows_editor ||
        platform == PlatformKind::macos_editor) {
        // Copies the mode as it stands at scene start. On other platforms without an editor build,
        // both updater flags keep their earlier values.
        vesk_Statics::is_update_screenTransform_byAdmin = vesk_Statics::is_test_content_version;
        Pelto_Statics::is_update_transform_by_admin = true;
    }
}

void vesk_testUI_manager::show_mode() {
    const bool test = vesk_Statics::is_test_content_version;
    if (label_status) label_status->set_text(std::string(test ? kTestStatus : kNormalStatus));
    if (engine::GameObject* holder = engine().find(kStateLabelName))
        if (auto* label = holder->get<widgets::Label>())
            label->set_text(std::string(test ? kTestState : kNormalState));
}

// The flags must be set before the reload, because the starting scene reads them.
void vesk_testUI_manager::onClick_testmode() {
    Pelto_Statics::is_using_testServer = true;
    Pelto_Statics::is_deubgMode = true;
    vesk_Statics::is_test_content_version = true;
    vesk_Statics::is_first_started_____for______download_content = false;
    reload_thisScene();
}

void vesk_testUI_manager::onClick_nomalMode() {
    Pelto_Statics::is_deubgMode = false;
    Pelto_Statics::is_using_testServer = false;
    vesk_Statics::is_test_content_version = false;
    vesk_Statics::is_first_started_____for______download_content = false;
    reload_thisScene();
}

void vesk_testUI_manager::reload_thisScene() {
    engine().release_unreferenced_assets();
    engine().load_scene(engine().active_scene_name());
}

// Both sides go through plain(), so different spellings of one folder compare equal. Only an exact
// match with a shared folder refuses: with HOME=/home/u, "/home/u/.cache" is refused, while
// "/home/u/.cache/app" passes unless the persistent data lies in it. An empty `persistent_data`
// skips that last test.
bool vesk_testUI_manager::is_own_cache_folder(const fs::path& folder,
                                              const fs::path& persistent_data) {
    if (folder.empty()) return false;
    const fs::path cache = plain(folder);
    for (const fs::path& shared : shared_folders())
        if (cache == plain(shared)) return false;
    // The direction matters: data inside the cache forbids the wipe, but a cache inside the data
    // folder does not.
    return persistent_data.empty() || !is_within(plain(persistent_data), cache);
}

int vesk_testUI_manager::delete_files_in(const fs::path& folder) {
    int deleted = 0;
    std::error_code ec;
    // A folder that can't be opened gives 0, and an error while stepping on ends the loop with the
    // count so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // Reads the entry itself rather than a link's target, so a link to a folder doesn't count
        // as a folder and is removed as a link.
        const fs::file_status status = it->symlink_status(kind);
        if (kind || fs::is_directory(status)) continue;
        std::error_code removed;
        // remove() returns false without an error when the file is already gone, so only real
        // deletions are counted.
        if (fs::remove(it->path(), removed) && !removed) {
            base::log_info("delete file: " + it->path().string());
            ++deleted;
        }
    }
    return deleted;
}

void vesk_testUI_manager::onClick_delete_allData() {
    const std::string cache = engine().folders().temporary_cache();
    std::error_code ec;
    // A missing folder, or a path that can't be examined, ends here quietly, with no warning.
    if (!fs::is_directory(cache, ec)) return;
    if (!is_own_cache_folder(cache, engine().folders().persistent_data())) {
        base::log_warning(fmt::format(
            "the cache folder {} is shared with other programs or holds the app's data; "
            "nothing was deleted",
            cache));
        return;
    }
    delete_files_in(cache);
}
