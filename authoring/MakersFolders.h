#pragma once
// Where the makers keep their authored files on their PC: one root folder (setting
// "makers_folder"; empty or absent: "_TAVI_SOVEK_PROJECTS" in the app's persistent data folder)
// with the fixed sub-folders of each language's study files and thumbnails below it. Folder
// paths end with a path separator, so a file name is appended as it is. Nothing is created here.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/vesk_Statics.h"

namespace engine {
class Engine;
}

class MakersFolders {
  public:
    static constexpr std::string_view kRootSetting = "makers_folder";
    static constexpr std::string_view kDefaultRootName = "_TAVI_SOVEK_PROJECTS";

    explicit MakersFolders(std::filesystem::path root) : root_(std::move(root)) {}
    // The root of the engine's settings, or the default in its persistent data folder.
    static MakersFolders of(const engine::Engine& engine);

    const std::filesystem::path& root() const { return root_; }
    // The clip study files of a language ("Peltamor_Vidad/Script_vesk/" and its "_eng", "_jp").
    std::string script_folder(vesk_Statics::LANG_MODE mode) const;
    // The clip thumbnails; English clips share the Korean folder.
    std::string thumb_folder(vesk_Statics::LANG_MODE mode) const;
    // The text cards' screenshots ("screenshot/" below the root) and their background pictures
    // ("screenshot/background/").
    std::filesystem::path screenshot_folder() const { return root_ / "screenshot"; }
    std::filesystem::path background_folder() const { return screenshot_folder() / "background"; }

  private:
    std::string folder(std::string_view relative) const;

    std::filesystem::path root_;
};
