/*
 * Takes the program from its arguments to an exit code. Settings are installed first, the embedded
 * server may then fill in the hosts, and only after that is the engine built from the result.
 * Preferences, a pushed notification and the scene registrations follow before the opening scene
 * is loaded, so that scene finds them in place. From there either a script or the frame loop
 * drives the engine, and both leave through the same closing step.
 */
#include "app/App.h"

#include <memory>

#include <fmt/format.h>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/EmbeddedServer.h"
#include "app/SceneRegistry.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ScreenCapture.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/http/Client.h"
#include "platform/push/PushClient.h"
#include "platform/render/Backend.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/UrlOpener.h"

namespace app {
namespace {

constexpr int kExitOk = 0;
// Also the result when a run went well but its last screenshot could not be written.
constexpr int kExitBadInput = 2;

// Goes through the list in command-line order, so of two values for one key the later is set last.
// It stops at the first refusal, with the earlier preferences already set.
bool write_prefs(engine::Engine& engine, const std::vector<PrefAssignment>& prefs) {
    engine::PrefStore& store = engine.prefs();  // opens it
    for (const PrefAssignment& pref : prefs) {
        bool written = false;
        // The cast to int loses nothing: parse_pref read the number as an int and only widened it
        // for PrefValue.
        if (const auto* i = std::get_if<long long>(&pref.value))
            written = store.set_int(pref.key, static_cast<int>(*i));
        else if (const auto* d = std::get_if<double>(&pref.value))
            written = store.set_float(pref.key, static_cast<float>(*d));
        else
            written = store.set_string(pref.key, std::get<std::string>(pref.value));
        if (!written) return false;
    }
    return true;
}

}  // namespace

int run_app(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            const MoreScenes& more_scenes) {
    AppOptions options;
    try {
        options = parse_command_line(args);
    } catch (const CommandLineError& e) {
        err << e.what() << "\n(app --help lists the options)\n";
        return kExitBadInput;
    }
    if (options.help) {
        out << usage_text();
        return kExitOk;
    }
    try {
        base::install_settings(load_app_settings(options));
    } catch (const base::SettingsError& e) {
        err << e.what() << "\n";
        return kExitBadInput;
    }
    // Asked of the merged settings and not of options.editor, so the settings file has its say
    // too.
    if (options.operate_mode && !services::is_editor_build(base::settings())) {
        err << "--operate-mode is for the makers' editor build: add --editor\n";
        return kExitBadInput;
    }
    // Read before the server and the engine exist, so a malformed script ends the run without
    // starting either.
    std::optional<engine::Script> script;
    if (options.script) {
        try {
            script = engine::Script::from_file(*options.script);
        } catch (const engine::ScriptError& e) {
            err << e.what() << "\n";
            return kExitBadInput;
        }
    }
    // Without hosts in the settings the app serves its own sample lessons; when that fails it
    // says why and runs on, and its requests fail as they would with a server that is down.
    std::unique_ptr<EmbeddedServer> embedded;
    // The constructor writes its addresses into base::settings(), so this has to come before the
    // engine takes its configuration from there.
    if (EmbeddedServer::wanted(base::settings())) {
        try {
            embedded = std::make_unique<EmbeddedServer>(base::settings());
        } catch (const EmbeddedServerError& e) {
            err << e.what() << "\n";
        }
    }

    // Declared after `embedded` and therefore destroyed before it: the server is still there while
    // the engine is torn down.
    engine::Engine engine(engine::EngineConfig::from_settings(base::settings()));
    try {
        // Made now so unusable HTTP settings or data folder stop the run before any scene.
        http::client(engine);
        if (!write_prefs(engine, options.prefs)) {
            err << "the preferences given with --set-pref could not be written\n";
            return kExitBadInput;
        }
    } catch (const std::exception& e) {  // bad settings, or the store or its folder
        err << e.what() << "\n";
        return kExitBadInput;
    }
    if (options.push) {
        try {
            engine.local<push::PushClient>().hold_opened(base::read_text_file(*options.push));
        } catch (const std::exception& e) {  // unreadable, or no JSON object
            err << fmt::format("--push {}: {}\n", options.push->string(), e.what());
            return kExitBadInput;
        }
    }
    register_app_scenes(engine);
    if (services::is_editor_build(base::settings())) register_tool_scenes(engine);
    if (options.maker_mode) use_maker_mode();
    if (more_scenes) more_scenes(engine);
    // Chosen once for the run, before any scene reads it.
    if (options.operate_mode) Pelto_Statics::operateMode = *options.operate_mode;
    const std::string opening = options.scene.value_or(std::string(first_scene_name()));
    // more_scenes has run by now, so --scene can name one of its scenes as well.
    if (!engine.has_scene(opening)) {
        err << fmt::format("there is no scene \"{}\"\n", opening);
        return kExitBadInput;
    }
    engine.load_scene(opening);
    const std::unique_ptr<render::Window> window = render::open_backend(engine, options.headless);
    // Pages and mail links go to the desktop only when there is one to look at them.
    engine.local<services::UrlOpener>().use_desktop(window != nullptr);
    // Holds on to the raw window pointer, null when no window was opened. `window` lives to the
    // end of run_app, past the last use of the writer in `finish`.
    const engine::ScreenshotWriter screenshot = render::screenshot_writer(engine, window.get());
    engine.local<engine::ScreenCapture>().set_writer(screenshot);
    // Ends the run: the last frame goes to --screenshot, and the window lets go of the engine.
    const auto finish = [&](int exit_code) {
        engine.set_renderer(nullptr);
        if (!options.screenshot) return exit_code;
        try {
            screenshot(*options.screenshot);
        } catch (const std::exception& e) {
            err << e.what() << "\n";
            // Only a passing run is turned into 2 by a failed write; a script that ended with 1
            // still reports 1.
            return exit_code == kExitOk ? kExitBadInput : exit_code;
        }
        return exit_code;
    };

    std::unique_ptr<engine::Clock> clock;
    if (options.fast_clock)
        clock = std::make_unique<engine::FixedClock>();
    else
        clock = std::make_unique<engine::RealClock>();

    if (script) {
        // --frames is read only by the loop further down; a script run ends when the driver
        // returns.
        engine::ScriptDriver driver(engine, *clock);
        driver.set_screenshot_writer(screenshot);
        const engine::ScriptOutcome outcome = driver.run(*script);
        if (outcome.exit_code == engine::kScriptPassed)
            out << fmt::format("{}: every expect held ({} commands)\n", script->origin(),
                               script->commands().size());
        else
            err << outcome.message << "\n";
        return finish(outcome.exit_code);
    }
    // The quit flag is read ahead of each tick, so a quit asked for while the scene was loading
    // ends the run without a tick.
    for (long long frame = 0; !engine.quit_requested(); ++frame) {
        // `frame` counts the ticks already done: with --frames 3 the loop ticks for 0, 1 and 2 and
        // breaks at 3.
        if (options.frames && frame >= *options.frames) break;
        engine.tick(clock->next_frame());
    }
    return finish(kExitOk);
}

}  // namespace app
