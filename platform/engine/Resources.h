#pragma once
// The app's resources, reached by a path without extension ("popups/oneBtn_popup",
// "Localization/Korean/translation"): templates registered under a path by the code that builds
// them, and files in the resources folder (the engine's configured `resources_dir`, by default
// the shipped assets/resources). One per engine: engine.local<Resources>().
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Template.h"

namespace engine {

class Engine;

class Resources {
  public:
    // The folder of the engine's configuration.
    explicit Resources(Engine& engine);
    // An empty folder stands for the shipped one.
    explicit Resources(std::filesystem::path folder);

    // A later template under the same path replaces the earlier one.
    void add_template(std::string path, Template source);
    const Template* find_template(std::string_view path) const;
    // The templates directly in the folder ("a/b" is in "a", "a/b/c" is not), by path.
    std::vector<const Template*> templates_in(std::string_view folder) const;

    const std::filesystem::path& folder() const { return folder_; }
    // The first existing file of path + one of the extensions, in the order given; nothing when
    // none exists or the path would leave the folder.
    std::optional<std::filesystem::path> find_file(
        std::string_view path, const std::vector<std::string_view>& extensions) const;

  private:
    std::filesystem::path folder_;
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace engine
