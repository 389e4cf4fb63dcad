/*
 * Saves the process-wide settings and one environment variable on construction and writes both
 * back on destruction, whatever was changed in between.
 */
#include "tests/support/SettingsGuard.h"

#include <cstdlib>

namespace testkit {
namespace {

constexpr const char* kSettingsVariable = "VESK_SETTINGS";

}  // namespace

SettingsGuard::SettingsGuard() : saved_(base::settings()) {
    // Unset leaves saved_file_ without a value, unlike set but empty, so the destructor can tell
    // which to restore.
    if (const char* file = std::getenv(kSettingsVariable)) saved_file_ = file;
}

// Delegating saves the old state first; the destructor then runs even if install() throws.
SettingsGuard::SettingsGuard(base::Settings settings) : SettingsGuard() {
    install(std::move(settings));
}

SettingsGuard::~SettingsGuard() {
    base::install_settings(std::move(saved_));
    if (saved_file_)
        ::setenv(kSettingsVariable, saved_file_->c_str(), 1);
    else
        ::unsetenv(kSettingsVariable);
}

void SettingsGuard::install(base::Settings settings) {
    base::install_settings(std::move(settings));
}

base::Settings& SettingsGuard::current() {
    return base::settings();
}

void SettingsGuard::use_file(const std::filesystem::path& file) {
    if (file.empty())
        ::unsetenv(kSettingsVariable);
    else
        ::setenv(kSettingsVariable, file.c_str(), 1);
}

}  // namespace testkit
