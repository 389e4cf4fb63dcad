#pragma once
// The playback and section controller of the advert study, on "0_MoviControler": pause and
// resume, section repeat with its guarded re-seek, previous and next section with a guard
// between jumps, hold-to-scrub (MovieControl_detailFuncs on the same object), the notified
// start section of the pushed-sentence route and the key R. Commands confirm themselves with
// the centre toast (Control_showing_manager).
//
// Guards are measured on the engine's real time. Every operation that needs a section does
// nothing while the study has none, and indices outside the section array are never used.
// The update loop runs every 0.05 s from the scene's start until the scene is left.
//
// Operations that buttons may name: "OnClick_pause", "onClick_repeat", "onClick_hiden_repeat",
// "onPress_left", "onPress_right", "onRelease_left", "onRelease_right", "onClick_left",
// "onClick_right".
#include <optional>
#include <vector>

#include "core/Googleanalytics_manager.h"
#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/video/FilePlayer.h"

class Control_showing_manager;
class DetailFuncs_Study;
class MovieControl_detailFuncs;
class SceneManager_study;

class MovieControl_tavi : public engine::Component {
  public:
    enum class REPEAT_STATE { CAN_CALL = 0, REPEAT_SECTION = 1 };

    static constexpr double kUpdateSeconds = 0.05;
    // A jump needs more than this since the last one; a repeat re-seek at least this much.
    static constexpr double kJumpGuardMs = 1200.0;
    static constexpr double kRepeatGuardMs = 1500.0;
    static constexpr double kNotifiedDelaySeconds = 0.1;
    static constexpr const char* kLastSectionText = "현재 마지막 구간입니다.";
    static constexpr const char* kPlayingSprite = "playing";
    static constexpr const char* kPauseSprite = "pause";
    static constexpr const char* kRepeatKey = "R";

    // Set in the scene.
    engine::Ref<SceneManager_study> sceneManager;
    engine::Ref<DetailFuncs_Study> detailFuncs;
    engine::Ref<Control_showing_manager> control_showingManager;
    engine::Ref<video::FilePlayer> movieCtrl;

    // The user's play state: a hold-to-scrub pauses the player without changing it.
    bool is_playing = false;
    REPEAT_STATE repeatState = REPEAT_STATE::CAN_CALL;
    int repeat_sectionIndex = -1;
    float repeat_timeA = 0.0f;
    float repeat_timeB = 0.0f;
    int current_sectionIndex = 0;
    int closest_sectionIndex = 0;
    // Real time, in seconds, of the last repeat re-seek and of the last jump; none: never.
    std::optional<double> lastRepeat_Time;
    std::optional<double> lastLeftRight_Time;
    engine::Ref<MovieControl_detailFuncs> movieControl_detailFuncs;
    Googleanalytics_manager analytics;

    MovieControl_tavi();

    void OnClick_pause();
    void onClick_repeat();
    void onClick_hiden_repeat();
    void onPress_left();
    void onPress_right();
    void onRelease_left();
    void onRelease_right();
    void onClick_left();
    void onClick_right();

    // Pause, seek to the section's start, play again while `is_playing`; false when there is
    // no such section or the player took no seek.
    bool goto_targetSection(int index);
    // Repeat window, repeated and current section := the section (when there is one).
    void set_currentIndex_timeAB(int index);
    void repeat_operation();
    void ini_last_repeatTime() { lastRepeat_Time.reset(); }
    void ini_last_leftRight_Time() { lastLeftRight_Time.reset(); }

    // The scene's sections (null before the scene has any) and how many there are.
    const std::vector<Section_DBs>* sections() const;
    int section_count() const;
    // Real time now, in seconds.
    double now() const;

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
    engine::Routine IEnum_update();
    void update_once();
    void show_repeat_look();
    // A jump to `target` (left or right), unless the last one was too recent.
    void jump(int target, bool right);
    bool valid(int index) const { return index >= 0 && index < section_count(); }
    // Whether more than (or, `inclusive`, at least) `ms` has passed since `since`.
    bool passed(const std::optional<double>& since, double ms, bool inclusive) const;
    // A tap of previous or next ends any hold; false while a hold is scrubbing.
    bool tap_allowed();
};
