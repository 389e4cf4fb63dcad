#pragma once
// Which platform the app believes it runs on, the system language and the editor build flag.
// All come from the settings ("platform", "system_language", "editor"), so every platform
// branch of the scene code can run and be tested on this machine. A "system_language" left
// empty is the process locale's, as a desktop program reads it.
#include <optional>
#include <string>
#include <string_view>

namespace base {
class Settings;
}

namespace services {

enum class PlatformKind { android, iphone, windows_editor, macos_editor, desktop };

// "android", "iphone", "windows-editor", "macos-editor", "desktop".
std::optional<PlatformKind> parse_platform_kind(std::string_view text);
std::string_view platform_kind_name(PlatformKind kind);
// Every accepted name, for messages.
std::string platform_kind_names();

// "desktop" when absent; throws base::SettingsError for any other text.
PlatformKind platform_kind(const base::Settings& settings);
PlatformKind platform_kind();  // of base::settings()

// The system languages, by the names the platform reports ("Korean", "English", "Japanese").
inline constexpr std::string_view kKorean = "Korean";
inline constexpr std::string_view kEnglish = "English";
inline constexpr std::string_view kJapanese = "Japanese";

// A language's name or its ISO 639-1 code ("ko", "en", "ja") as that language's name; nothing
// for any other text. Exact, as the platform names are.
std::optional<std::string> parse_system_language(std::string_view text);
// Every accepted name with its code, for messages.
std::string system_language_names();

// The language of a POSIX locale value: "ko..." Korean, "ja..." Japanese, anything else
// ("en_US.UTF-8", "C", "") English.
std::string language_of_locale(std::string_view locale);
// The process locale's language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides.
std::string process_locale_language();

// The system language's name: the setting "system_language" (a name or a code), or the process
// locale's when it is absent or empty. Throws base::SettingsError for any other text.
std::string system_language(const base::Settings& settings);
std::string system_language();

// Whether the app was started as the makers' editor build (--editor).
bool is_editor_build(const base::Settings& settings);
bool is_editor_build();

}  // namespace services
