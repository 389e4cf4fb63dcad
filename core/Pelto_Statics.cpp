/*
 * Restores the static fields to their initial values and derives folders, keys and addresses from
 * the settings. The key and address functions look their value up on each call, whereas
 * set_pc_folders stores its results in the static fields, so it has to run before code that needs
 * this machine's folders.
 */
#include "core/Pelto_Statics.h"

#include <filesystem>

#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/services/PlatformInfo.h"

void Pelto_Statics::reset_for_tests() {
// Expands the same list that declares the members into one assignment per entry, so a field added
// to the list is reset without an edit here.
#define PELTO_STATICS_RESET(type, name, initial) name = initial;
    PELTO_STATICS_FIELDS(PELTO_STATICS_RESET)
#undef PELTO_STATICS_RESET
}

void Pelto_Statics::set_pc_folders(const std::string& persistent_data) {
    // Below the makers' one root folder, where their clip files and text cards live too.
    const std::string root = base::settings().get_string("makers_folder");
    // With persistent_data "/data" and no makers_folder this is
    // /data/_TAVI_SOVEK_PROJECTS/Peltamor_Vidad; with makers_folder "/work" it is
    // /work/Peltamor_Vidad.
    const std::filesystem::path makers =
        (root.empty() ? std::filesystem::path(persistent_data) / "_TAVI_SOVEK_PROJECTS"
                      : std::filesystem::path(root)) /
        "Peltamor_Vidad";
    const auto folder = [&](const char* setting, const char* name) {
        // A folder's own setting wins over makers_folder and is taken as written, with no
        // subfolder name added.
        const std::string chosen = base::settings().get_string(setting);
        return chosen.empty() ? (makers / name).string() : chosen;
    };
    pc_wux_path = folder("pc_wux_path", "Script");
    pc_movie_path = folder("pc_movie_path", "Movie_mp4");
    pc_thumb_path = folder("pc_thumb_path", "Thumb");
}

std::string Pelto_Statics::crypto_pw() {
    return base::settings().get_string("pelto_crypto_pw");
}

std::string Pelto_Statics::zip_pw() {
    return base::settings().get_string("pelto_zip_pw");
}

std::string Pelto_Statics::advert_url(const std::string& plain, const std::string& test) {
    return is_using_testServer ? test : plain;
}

// Joined as plain text with no separator added, so the slash after the host comes from the path.
std::string Pelto_Statics::on_main(std::string_view path) {
    return vesk_Statics::main_host() + std::string(path);
}

std::string Pelto_Statics::url_target_download() {
    return vesk_Statics::main_host();
}

std::string Pelto_Statics::url_app_operation_shuoming() {
    return base::settings().get_string("url_app_operation_shuoming");
}

std::string Pelto_Statics::url_app_faq() {
    return base::settings().get_string("url_app_faq");
}

std::string Pelto_Statics::url_help() {
    return base::settings().get_string("url_help");
}

int Pelto_Statics::getSDKInt() {
    if (services::platform_kind() != services::PlatformKind::android) return -1;
    // Android without the setting also gives -1, so that value alone does not prove another
    // platform.
    return static_cast<int>(base::settings().get_int("android_sdk_level", -1));
}
