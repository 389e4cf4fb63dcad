/*
 * Builds the settings for one run: the file is read, the options that were given overwrite its
 * keys, and the merged result is checked. An option left out leaves the file's value alone.
 * Because the check comes last, a bad value is caught whichever side it came from.
 */
#include "app/AppSettings.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/services/PlatformInfo.h"
#include "platform/video/Backend.h"
#include "platform/video/MpvMedia.h"
#include "platform/video/StreamResolver.h"

namespace app {
namespace {

// The returned values are dropped; the calls are made for the errors they raise on a setting they
// cannot accept.
void check(const base::Settings& settings) {
    services::platform_kind(settings);
    services::system_language(settings);
    services::is_editor_build(settings);
    video::backend_kind(settings);
    video::stream_resolver_kind(settings);
    video::MpvOptions::from_settings(settings);
    const engine::EngineConfig config = engine::EngineConfig::from_settings(settings);
    // The same limits as --screen, so 0 or 16385 from the file is refused too.
    for (const auto& [key, size] : {std::pair{"screen_width", config.screen_width},
                                    std::pair{"screen_height", config.screen_height}})
        if (size < 1 || size > kMaxScreenSide)
            throw base::SettingsError(fmt::format("setting \"{}\" is {}; it must be from 1 to {}",
                                                  key, size, kMaxScreenSide));
}

}  // namespace

base::Settings load_app_settings(const AppOptions& options) {
    base::Settings settings = base::Settings::from_file(
        options.settings_file ? *options.settings_file : base::Settings::default_file());
    if (options.platform) settings.set("platform", *options.platform);
    if (options.language) settings.set("system_language", *options.language);
    if (options.screen_width) settings.set("screen_width", *options.screen_width);
    if (options.screen_height) settings.set("screen_height", *options.screen_height);
    if (options.data_dir) settings.set("data_dir", options.data_dir->string());
    // Like headless below, this can only be switched on from the command line.
    if (options.editor) settings.set("editor", true);
    if (options.video) settings.set("video_backend", *options.video);
    if (options.headless) settings.set("headless", true);
    check(settings);
    return settings;
}

}  // namespace app
