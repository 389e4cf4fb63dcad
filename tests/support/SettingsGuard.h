#pragma once
// Puts back, when it goes away, the process's settings (base::settings()) and the variable
// VESK_SETTINGS as they were when it was made, so a test may install settings of its own, or
// point the app's runs at a settings file, without reaching the tests after it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Settings.h"

namespace testkit {

class SettingsGuard {
  public:
    SettingsGuard();
    // Installs `settings` at once.
    explicit SettingsGuard(base::Settings settings);
    ~SettingsGuard();
    SettingsGuard(const SettingsGuard&) = delete;
    SettingsGuard& operator=(const SettingsGuard&) = delete;

    // Installs `settings` as the process's settings.
    void install(base::Settings settings);
    // The settings installed now, to change one key.
    base::Settings& current();
    // Points VESK_SETTINGS at `file` (what the app reads in place of the shipped file), or
    // unsets it with an empty path.
    void use_file(const std::filesystem::path& file);

  private:
    base::Settings saved_;
    std::optional<std::string> saved_file_;
};

}  // namespace testkit
