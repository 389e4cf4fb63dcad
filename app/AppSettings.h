#pragma once
// The settings the app runs with: the settings file (--settings, else VESK_SETTINGS, else the
// shipped assets/settings.json) with the command-line overrides on top, checked before use.
#include "app/CommandLine.h"
#include "platform/base/Settings.h"

namespace app {

// Throws base::SettingsError naming the file or the setting that is wrong.
base::Settings load_app_settings(const AppOptions& options);

}  // namespace app
