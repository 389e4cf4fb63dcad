/*
 * Drives the presenter from a key loop that starts after a short delay, and only if the companion
 * component sits on the same object. Keys and exposed button operations end in the same methods,
 * which pass the work to the companion, the content controller, the countdown or the engine.
 * subfuncs is set once in IEnum_start before the loop begins, so the loop uses it unchecked, while
 * the button operations test it because they can be called earlier.
 */
#include "authoring/YoutubeMaker_manager.h"

#include <string>

#include <fmt/format.h>

#include "authoring/TimeShowing_obj_manager.h"
#include "authoring/YoutubeMaker_subfuns.h"
#include "authoring/Youtube_fayin_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr std::string_view kEscapeKey = "Escape";
constexpr std::string_view kReadyKey = "S";
constexpr std::string_view kRepeatKey = "R";
constexpr std::string_view kPauseKey = "Space";
constexpr std::string_view kRightKey = "Right";
constexpr std::string_view kLeftKey = "Left";
constexpr std::string_view kCaptionModeKey = "A";
constexpr std::string_view kPanelModeKey = "Z";
constexpr std::string_view kCountdownKey = "T";
constexpr std::string_view kReloadKey = "E";
constexpr std::string_view kHidePanelKey = "Down";
constexpr std::string_view kShowPanelKey = "Up";
constexpr std::string_view kReloadKey2 = "Minus";

}  // namespace

YoutubeMaker_manager::YoutubeMaker_manager() {
    expose("go_out", &YoutubeMaker_manager::go_out);
    expose("operate_repeat", &YoutubeMaker_manager::operate_repeat);
    expose("pause_play", &YoutubeMaker_manager::pause_play);
    expose("go_right_section", &YoutubeMaker_manager::go_right_section);
    expose("go_left_section", &YoutubeMaker_manager::go_left_section);
    expose("change_subtitleMode", &YoutubeMaker_manager::change_subtitleMode);
    expose("change_contentMode", &YoutubeMaker_manager::change_contentMode);
}

void YoutubeMaker_manager::on_start() {
    start_routine(IEnum_start());
}

engine::Routine YoutubeMaker_manager::IEnum_start() {
    co_await engine::next_frame();
    co_await engine::wait_seconds(kStartSeconds);
    // Looked up only after the waits; if it is missing, neither the key loop nor the companion's
    // routines start, and the keys stay dead.
    subfuncs = object().get<YoutubeMaker_subfuns>();
    if (subfuncs == nullptr) {
        base::log_error("presenter: no companion beside the key loop");
        co_return;
    }
    start_routine(IEnum_key_loop());
    // Started on the companion, not on this component, so these routines belong to the object
    // whose methods they run.
    subfuncs->start_routine(subfuncs->IEnum_show_subtitle(fayin_manager));
    // Emptied before the contents routine receives the same label, so no text left from the scene
    // shows until that routine writes its own.
    if (label_yisi) label_yisi->set_text("");
    subfuncs->start_routine(
        subfuncs->IEnum_show_contents(label_shuoming, scrollbar_shuoming, label_yisi, contentRoot));
}

engine::Routine YoutubeMaker_manager::IEnum_key_loop() {
    co_await engine::next_frame();
    is_listening_ = true;
    engine::Input& input = engine().input();
    for (;;) {
        // go_out() only asks for the load, which happens between frames, so the rest of this pass
        // still runs.
        if (input.take_key_down(kEscapeKey)) go_out();
        if (input.take_key_down(kReadyKey)) {
            if (engine::GameObject* cover = loadingObj.get()) cover->set_active(true);
            is_readying_ = true;
            // The loop itself waits here, so no other key is handled until the video is ready. The
            // cover and is_readying_ bracket exactly this wait.
            co_await subfuncs->IEnum_ready_vdo();
            is_readying_ = false;
            if (engine::GameObject* cover = loadingObj.get()) cover->set_active(false);
        }
        test_keys_after_s();
        // Set on every pass from the controller's state, so the mark follows the repeat whether a
        // key, a button or other code changed it. Without a controller it is hidden.
        if (engine::GameObject* mark = repeating_mark.get())
            mark->set_active(contentManager &&
                             contentManager->movie_repeat_state ==
                                 vesk_ContentManager::MOVIE_REPEAT_STATE::REPEAT_SECTION);
        co_await engine::next_frame();
    }
}

// Called on every pass of the key loop, whether or not the ready key has ever been pressed. Each
// key is tested on its own, so several can act in one pass.
void YoutubeMaker_manager::test_keys_after_s() {
    engine::Input& input = engine().input();
    if (input.take_key_down(kRepeatKey)) operate_repeat();
    if (input.take_key_down(kPauseKey)) pause_play();
    if (input.take_key_down(kRightKey)) go_right_section();
    if (input.take_key_down(kLeftKey)) go_left_section();
    if (input.take_key_down(kCaptionModeKey)) change_subtitleMode();
    if (input.take_key_down(kPanelModeKey)) change_contentMode();
    if (input.take_key_down(kCountdownKey) && timeShowing_manager) timeShowing_manager->show();
    if (input.take_key_down(kReloadKey)) reload_scene();
    // The companion's flag decides whether Down or Up has anything to do, so hiding a hidden panel
    // or showing a shown one starts no routine.
    if (input.take_key_down(kHidePanelKey) && subfuncs->is_showing_shuoming_ui)
        subfuncs->start_routine(subfuncs->IEnum_unshow_shoing_ui());
    if (input.take_key_down(kShowPanelKey) && !subfuncs->is_showing_shuoming_ui)
        subfuncs->start_routine(subfuncs->IEnum_show_shuoming_ui());
    if (input.take_key_down(kReloadKey2)) reload_scene();
}

void YoutubeMaker_manager::go_out() {
    engine().release_unreferenced_assets();
    const std::string& previous = vesk_Statics::last_loaded_sceneName;
    // An empty name means no earlier scene was recorded, and the fallback scene is opened instead.
    const std::string target = previous.empty() ? std::string(kFallbackScene) : previous;
    base::log_info(fmt::format("presenter: back to \"{}\"", target));
    engine().load_scene(target);
}

void YoutubeMaker_manager::reload_scene() {
    engine().release_unreferenced_assets();
    // Loading the active scene by its own name starts the presenter over, including the start
    // delay and the companion lookup.
    engine().load_scene(engine().active_scene_name());
}

// Searches by name on each call and gives null when the object or its controller is absent, so
// callers must test the result.
vesk_ContentManager* YoutubeMaker_manager::contents_controller() const {
    engine::GameObject* contents = engine().find(vesk_ContentManager::kObjectName);
    return contents != nullptr ? contents->get<vesk_ContentManager>() : nullptr;
}

// Needs only the named object, not its controller type; without the object the message is dropped
// with a warning.
void YoutubeMaker_manager::send_to_contents(std::string_view message) const {
    if (engine::GameObject* contents = engine().find(vesk_ContentManager::kObjectName))
        contents->send_message(message);
    else
        base::log_warning(fmt::format("presenter: no \"{}\" to send \"{}\"",
                                      vesk_ContentManager::kObjectName, message));
}

void YoutubeMaker_manager::operate_repeat() {
    if (vesk_ContentManager* cm = contents_controller()) cm->OnClick_repeat();
}

void YoutubeMaker_manager::pause_play() {
    // Uses the contentManager reference, where operate_repeat() searches by name; with no
    // reference set, the pause does nothing.
    if (contentManager) contentManager->OnClick_pause(nullptr);
}

void YoutubeMaker_manager::go_right_section() {
    send_to_contents(kGoRightMessage);
}

void YoutubeMaker_manager::go_left_section() {
    send_to_contents(kGoLeftMessage);
}

void YoutubeMaker_manager::change_subtitleMode() {
    // Null until IEnum_start has found the companion, so a button tapped during the start delay is
    // ignored.
    if (subfuncs != nullptr) subfuncs->change_subtitleMode();
}

void YoutubeMaker_manager::change_contentMode() {
    if (subfuncs != nullptr) subfuncs->change_contentMode();
}
