#pragma once
// The clip presenter's keys, for the makers' screen recordings: a keyboard-driven clip study
// with a large caption row, a lower panel and a countdown. Five seconds after the scene starts
// it starts three routines: the key loop, the caption routine and the panel routine (both on
// the companion YoutubeMaker_subfuns on the same object).
//
// The key loop tests, every frame and in this order: Escape (back to the scene the study was
// opened from, "0_Main_vesk" when there is none), S (the ready-video sequence under the loading
// cover; no other key acts until it ends), R (repeat), Space (pause/play), Right and Left (next
// and previous section, as messages to "1_ContentsManager"), A (caption mode), Z (panel mode),
// T (countdown), E (reload the scene), Down (hide the panel), Up (show it), Minus (as E). Each
// press is taken, so it acts once. `repeating_mark` shows while the player repeats a section.
#include <string_view>

#include "clips/vesk_ContentManager.h"
#include "core/SceneNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class TimeShowing_obj_manager;
class Youtube_fayin_manager;
class YoutubeMaker_subfuns;

class YoutubeMaker_manager : public engine::Component {
  public:
    static constexpr double kStartSeconds = 5.0;
    // Where Escape goes when nothing opened the study.
    static constexpr std::string_view kFallbackScene = scene_names::kClipMain;
    static constexpr std::string_view kGoRightMessage = "onClick_go_right";
    static constexpr std::string_view kGoLeftMessage = "onClick_go_left";

    // Set in the scene.
    engine::Ref<vesk_ContentManager> contentManager;
    engine::ObjectRef loadingObj;
    engine::ObjectRef repeating_mark;
    engine::ObjectRef down_white_bg;
    engine::ObjectRef dimd_obj;
    engine::Ref<Youtube_fayin_manager> fayin_manager;
    engine::ObjectRef shuomingTap_onScreen;
    engine::Ref<widgets::Label> label_shuoming;
    engine::Ref<widgets::Label> label_yisi;
    engine::Ref<widgets::ScrollBar> scrollbar_shuoming;
    engine::ObjectRef contentRoot;
    engine::Ref<widgets::Label> label_error_msg;
    engine::Ref<TimeShowing_obj_manager> timeShowing_manager;
    // Set by code.
    YoutubeMaker_subfuns* subfuncs = nullptr;

    YoutubeMaker_manager();

    void go_out();
    void operate_repeat();
    void pause_play();
    void go_right_section();
    void go_left_section();
    void change_subtitleMode();
    void change_contentMode();
    void reload_scene();

    // The key loop has started (five seconds after the scene started).
    bool is_listening() const { return is_listening_; }
    // The ready-video sequence of S is running.
    bool is_readying() const { return is_readying_; }

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_start();
    engine::Routine IEnum_key_loop();
    // One frame's keys from R on.
    void test_keys_after_s();
    vesk_ContentManager* contents_controller() const;
    void send_to_contents(std::string_view message) const;

    bool is_listening_ = false;
    bool is_readying_ = false;
};
