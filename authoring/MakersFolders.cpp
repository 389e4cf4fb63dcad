/*
 * Builds folder paths from one root and the language mode, as plain text work that does not check
 * whether a folder exists. The root is chosen once, when the object is made, so a setting changed
 * later needs a new object.
 */
#include "authoring/MakersFolders.h"

#include "platform/engine/Engine.h"

namespace {

using LANG = vesk_Statics::LANG_MODE;

constexpr std::string_view kProjectFolder = "Peltamor_Vidad";

}  // namespace

MakersFolders MakersFolders::of(const engine::Engine& engine) {
    const std::string root = engine.config().settings.get_string(kRootSetting);
    if (!root.empty()) return MakersFolders(root);
    return MakersFolders(std::filesystem::path(engine.folders().persistent_data()) /
                         kDefaultRootName);
}

// The separator is added with += because it must extend the text as it stands: root "/m" and
// "Script_vesk" give "/m/Peltamor_Vidad/Script_vesk/" on a system that uses "/".
std::string MakersFolders::folder(std::string_view relative) const {
    std::filesystem::path path = root_ / kProjectFolder / relative;
    path += std::filesystem::path::preferred_separator;
    return path.string();
}

std::string MakersFolders::script_folder(LANG mode) const {
    switch (mode) {
        case LANG::ENG:
            return folder("Script_vesk_eng");
        case LANG::JP:
            return folder("Script_vesk_jp");
        // Korean shares the return below the switch, which also catches a value outside the listed
        // modes.
        case LANG::KOR:
            break;
    }
    return folder("Script_vesk");
}

std::string MakersFolders::thumb_folder(LANG mode) const {
    return folder(mode == LANG::JP ? "Thumb_vesk_jp" : "Thumb_vesk");
}
