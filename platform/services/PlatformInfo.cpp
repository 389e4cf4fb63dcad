/*
 * Turns settings text into the platform, the language and the editor flag, with the process locale
 * as the language's fallback. Two tables drive both the parsing and the name lists in the error
 * messages, so a row added to either is accepted and listed together. The overloads without
 * arguments read base::settings(). Nothing is cached, so a call sees the settings and the
 * environment as they are at that moment.
 */
#include "platform/services/PlatformInfo.h"

#include <array>
#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Settings.h"

namespace services {
namespace {

// A new PlatformKind needs a row here: without one no text parses to it, and platform_kind_name
// falls back to "desktop" for it.
constexpr std::array<std::pair<PlatformKind, std::string_view>, 5> kNames = {{
    {PlatformKind::android, "android"},
    {PlatformKind::iphone, "iphone"},
    {PlatformKind::windows_editor, "windows-editor"},
    {PlatformKind::macos_editor, "macos-editor"},
    {PlatformKind::desktop, "desktop"},
}};

struct LanguageName {
    std::string_view name;
    std::string_view code;
};
constexpr std::array<LanguageName, 3> kLanguages = {{
    {kKorean, "ko"},
    {kEnglish, "en"},
    {kJapanese, "ja"},
}};

// The locale variables in the order a desktop program consults them for its messages.
constexpr std::array<const char*, 3> kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

// The match is exact and case-sensitive: "Android" gives nullopt.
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
    // Text that matches no row throws rather than falling back to desktop, so a misspelt setting
    // is noticed, with the accepted names in the message.
    if (auto kind = parse_platform_kind(text)) return *kind;
    throw base::SettingsError(fmt::format("setting \"platform\" is \"{}\"; it must be one of {}",
                                          text, platform_kind_names()));
}

PlatformKind platform_kind() {
    return platform_kind(base::settings());
}

// A code comes back as the full name, so "ko" and "Korean" both give "Korean" and callers have one
// form to compare with.
std::optional<std::string> parse_system_language(std::string_view text) {
    for (const auto& [name, code] : kLanguages)
        if (text == name || text == code) return std::string(name);
    return std::nullopt;
}

std::string system_language_names() {
    std::string names;
    for (const auto& [name, code] : kLanguages) {
        if (!names.empty()) names += ", ";
        names += fmt::format("{} ({})", name, code);
    }
    return names;
}

std::string language_of_locale(std::string_view locale) {
    if (locale.starts_with("ko")) return std::string(kKorean);
    if (locale.starts_with("ja")) return std::string(kJapanese);
    return std::string(kEnglish);
}

std::string process_locale_language() {
    for (const char* variable : kLocaleVariables) {
        const char* value = std::getenv(variable);
        // A variable set to the empty string counts as unset. The first one with a value decides
        // even when it names no listed language: LC_ALL=C with LANG=ko_KR.UTF-8 gives English.
        if (value != nullptr && *value != '\0') return language_of_locale(value);
    }
    return std::string(kEnglish);
}

std::string system_language(const base::Settings& settings) {
    const std::string text = settings.get_string("system_language", "");
    // Empty has to be handled before parsing: it matches no row and would end in the exception.
    if (text.empty()) return process_locale_language();
    if (auto name = parse_system_language(text)) return *name;
    throw base::SettingsError(
        fmt::format("setting \"system_language\" is \"{}\"; it must be empty (the locale's) or "
                    "one of {}",
                    text, system_language_names()));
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
