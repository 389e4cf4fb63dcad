#include "platform/services/PlatformInfo.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Settings.h"

namespace services {
namespace {

constexpr std::array<std::pair<PlatformKind, std::string_view>, 5> kNames = {{
    {PlatformKind::android, "android"},
    {PlatformKind::iphone, "iphone"},
    {PlatformKind::windows_editor, "windows-editor"},
    {PlatformKind::macos_editor, "macos-editor"},
    {PlatformKind::desktop, "desktop"},
}};

constexpr std::string_view kDefaultLanguage = "English";

}  // namespace

std::optional<PlatformKind> parse_platform_kind(std::string_view text) {
    for (const auto& [kind, name] : kNames)
        if (name == text) return kind;
    return std::nullopt;
}

std::string_view platform_kind_name(PlatformKind kind) {
    for (const auto& [k, name] : kNames)
        if (k == kind) return name;
    return "desktop";
}

std::string platform_kind_names() {
    std::string names;
    for (const auto& [kind, name] : kNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

PlatformKind platform_kind(const base::Settings& settings) {
    const std::string text = settings.get_string("platform", "desktop");
    if (auto kind = parse_platform_kind(text)) return *kind;
    throw base::SettingsError(fmt::format("setting \"platform\" is \"{}\"; it must be one of {}",
                                          text, platform_kind_names()));
}

PlatformKind platform_kind() {
    return platform_kind(base::settings());
}

std::string system_language(const base::Settings& settings) {
    return settings.get_string("system_language", kDefaultLanguage);
}

std::string system_language() {
    return system_language(base::settings());
}

bool is_editor_build(const base::Settings& settings) {
    return settings.get_bool("editor", false);
}

bool is_editor_build() {
    return is_editor_build(base::settings());
}

}  // namespace services
