#pragma once
// Which platform the app believes it runs on, the system language and the editor build flag.
// All come from the settings ("platform", "system_language", "editor"), so every platform
// branch of the scene code can run and be tested on this machine.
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

// The system language's name as the platform reports it ("Korean", "English", ...); "English"
// when absent.
std::string system_language(const base::Settings& settings);
std::string system_language();

// Whether the app was started as the makers' editor build (--editor).
bool is_editor_build(const base::Settings& settings);
bool is_editor_build();

}  // namespace services
