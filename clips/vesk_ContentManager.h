#pragma once
// The clip player controller on "1_ContentsManager" of "2_Study_vesk": while a clip plays it
// maps the play position to a section every frame, shows the section's number and the count,
// loops the whole clip in free play or one section in section repeat (with a half-second lead-in
// and a pause after each loop), moves to the previous or next section, pauses and resumes,
// switches speed, caption mode and the meaning over the pronunciation grid, confirms each
// command with an effect toast or a message toast, starts the automatic first repeat and
// watches that the video starts within 10 seconds of real time.
//
// The study scene hands over the sections (`sectionDBs`) and the video link; the stream player's
// `link_resolved` and `started` events call player_url_ready and player_started. Until
// player_started has come once ("prepared"), repeat, pause, left and right answer with the
// loading toast. Every position read and seek goes through universe_vdo_time_manager.
//
// Routines, started on the first frame in this order (so they resume in this order within a
// frame): the main loop, the start watchdog, the play/pause synchroniser (on the companion), the
// text-size routine (on the companion), the automatic first repeat. All end with the scene.
// Buttons reach the operations by name (see the constructor); the presenter sends
// "onClick_go_right" and "onClick_go_left".
#include <memory>
#include <string>
#include <vector>

#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class SubFuncs_veskContentManager;

class vesk_ContentManager : public engine::Component {
  public:
    enum class MOVIE_REPEAT_STATE { CAN_CALL = 0, REPEAT_SECTION = 1 };
    enum class YISI_ON_SCREEN_STATE { NOSHOW_YISI = 0, SHOW_YISI = 1 };
    enum class EFFECT {
        GO_LEFT = 0,
        GO_RIGHT = 1,
        PAUSE = 2,
        RESUME = 3,
        REPEAT = 4,
        RELEASE_REPEAT = 5,
        NO_LEFT = 6,
        NO_RIGHT = 7,
        CC_ALL = 8,
        CC_HALF = 9,
        CC_OFF = 10
    };
    enum class VDO_SPEED { S1 = 0, S0_7 = 1 };

    using Sections = std::vector<Section_DBs>;

    static constexpr int kNoSection = -1;
    // The object the controller sits on, where the screen's other parts find it.
    static constexpr const char* kObjectName = "1_ContentsManager";
    // Section repeat: the lead-in before a section's start and the pause after each loop.
    static constexpr double kLeadInSeconds = 0.5;
    static constexpr double kRepeatPauseSeconds = 1.288;
    // Free play: the wait after jumping from the clip's end back to section 0.
    static constexpr double kLoopWaitSeconds = 1.0;
    // Section loops between two releases of the assets no object holds.
    static constexpr int kLoopsPerAssetRelease = 5;
    static constexpr double kStartWatchSeconds = 10.0;
    // The automatic first repeat waits until the video is past this position.
    static constexpr double kFirstRepeatAfterSeconds = 5.0;
    static constexpr double kFirstRepeatPollSeconds = 0.1;
    static constexpr double kSlowSpeed = 0.76;
    static constexpr double kNormalSpeed = 1.0;
    // Local x of the repeat marker: hidden, shown (Korean), shown (English).
    static constexpr float kMarkHiddenX = -640.0f;
    static constexpr float kMarkShownX = -495.0f;
    static constexpr float kMarkShownX_eng = -335.0f;
    // The marks turn at 72 degrees a second while a section repeats.
    static constexpr float kMarkSpinDegrees = -3600000.0f;
    static constexpr double kMarkSpinSeconds = 50000.0;
    static constexpr double kMarkBackSeconds = 0.25;
    // The word-note screen opens off to the side; it brings itself into view.
    static constexpr float kWordNoteX = 4888.0f;
    static constexpr const char* kPlayButtonName = "ButtonPlay";
    static constexpr const char* kPlayButtonSprite = "Background";
    static constexpr const char* kPauseSprite = "appbar.control.pause";
    static constexpr const char* kPlaySprite = "appbar.control.play";
    static constexpr const char* kNoSectionText = "发财";
    // What "oneBtn_popup" says when the clip's video does not play; it is asked for at the clip
    // scenes' scale (the scene places it at half scale).
    static constexpr const char* kNotStartedText =
        "영상을 재생하지 못했습니다.\n네트워크를 확인하신 후\n다시 시도해 주세요.";
    static constexpr const char* kNotStartedText_eng =
        "The video could not be played.\nPlease check your network\nand try again.";
    static constexpr int kPopupFontSize = 30;
    static constexpr float kPopupScale = 2.0f;

    // ---- set in the scene ----
    engine::ObjectRef sceneManager;  // "0_SceneManager": the study scene's make_vdo_stop by name
    engine::ObjectRef loadingObj;
    engine::Ref<widgets::Label> label_section;
    engine::Ref<video::StreamPlayer> utube_player;
    engine::Ref<widgets::Label> label_subtitle;
    engine::ObjectRef fayin_prefab;
    engine::ObjectRef Tap_root;
    engine::ObjectRef fayinTap;
    engine::ObjectRef wordTap;
    engine::ObjectRef yisiTap;
    engine::ObjectRef shuomingTap;
    engine::ObjectRef btn_yisi_onFayin;
    engine::ObjectRef yisi_on_fayinOBj;
    engine::Ref<widgets::Label> label_yisi_on_fayin;
    engine::Ref<widgets::Label> label_word;
    engine::Ref<widgets::Label> label_yisi;
    engine::Ref<widgets::Label> label_shuoming;
    engine::Ref<widgets::ScrollBar> scrollBar_word;
    engine::Ref<widgets::ScrollBar> scrollBar_shuoming;
    engine::Template msg_obj_prefab;
    engine::ObjectRef msg_obj_parentOBj;
    engine::Template effect_obj_prefab;
    engine::ObjectRef effect_obj_parentObj;
    std::vector<engine::ObjectRef> repeat_mark_obj;
    engine::ObjectRef repeat_mark_onScreen;
    engine::Template error_report_obj_prefab;
    engine::ObjectRef btn_vdo_speed;
    engine::Template prefab_UI_Root_WordNote;
    engine::Ref<video::FilePlayer> backup_player;
    engine::Ref<widgets::Label> label_contentName_for_test;

    // ---- handed over by the study scene ----
    // Sorted by start time; absent (or empty) until the scene hands them over.
    std::shared_ptr<const Sections> sectionDBs;
    // Set by the study scene before the first frame when the clip cannot be studied (its study
    // file does not read): the controller then starts nothing, so nothing plays, is watched or
    // reported, and the R key does nothing.
    bool is_out_of_service = false;
    // Set in the scene: the R key toggles section repeat. A scene whose own key handling
    // reaches the player (the presenter) turns it off, so that one press acts once.
    bool listens_to_repeat_key = true;

    // ---- state ----
    MOVIE_REPEAT_STATE movie_repeat_state = MOVIE_REPEAT_STATE::CAN_CALL;
    YISI_ON_SCREEN_STATE yisi_on_screen_state = YISI_ON_SCREEN_STATE::NOSHOW_YISI;
    bool is_calling_repeatSection = false;
    bool is_comeFrom_pushSentence = false;
    int refresh_time = 0;
    bool is_playing_vdo = true;
    int current_section_index = kNoSection;
    int repeat_section_index = 0;
    int target_section_index = kNoSection;
    bool is_movie_prepared = false;
    bool is_keeping_noise = false;
    bool is_started_repeating_at_first = false;
    bool is_vdo_started = false;
    bool is_call_start_timeA = false;
    VDO_SPEED vdo_speed = VDO_SPEED::S1;

    // ---- kept by the main loop between frames ----
    double currnet_vdo_time = -1.0;
    double waitGap = kRepeatPauseSeconds;
    int targeting_repeat_section_index = 0;
    double waitedTime = 0.0;

    vesk_ContentManager();

    // ---- commands ----
    void OnClick_repeat();
    // As OnClick_repeat; switching on repeats `in_targetSection` (kept within the sections)
    // unless it is kNoSection.
    void OnClick_repeat(int in_targetSection);
    void OnClick_pause(engine::GameObject* btnObj);
    void make_it_paused(engine::GameObject* play_pause_btn_obj);
    void onClick_go_left();
    void onClick_go_right();
    void onClick_cc();
    void onClick_vdo_speed();
    void onClick_yisi_on_fayin();
    void onClick_change_txtSize();
    void onClick_saveWord_to_clipboard();
    void onClick_show_currentWords();
    void onClick_show_wordNote_list();
    void onClick_youtube();
    void show_msg_add_like();
    void show_msg_cancel_like();

    // ---- events of the study scene and the stream player ----
    void player_url_ready();
    void player_started();
    void player_start_ready();
    // Current and repeat section become `index`, kept within the sections.
    void set_repeatSection_mannually(int index);
    // The repeat section's sentence and meaning; kNoSectionText without one.
    std::string get_full_vidadText_of_thisSection() const;
    std::string get_mean() const;

    // ---- for the companion and the tests ----
    bool has_sections() const { return sectionDBs && !sectionDBs->empty(); }
    int section_count() const { return has_sections() ? static_cast<int>(sectionDBs->size()) : 0; }
    // Within 0 .. N - 1; kNoSection without sections.
    int clamp_section(int index) const;
    SubFuncs_veskContentManager* subFuncs() const { return subFuncs_; }
    void show_effect(EFFECT effect, int section_now = 0, int section_target = 0);
    // The label's text for the state of this frame.
    std::string section_label_text() const;

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_application_focus(bool focused) override;

  private:
    // The whole main loop (Wait, Track, Settle, Repeat rules, Pause, Resume, End wait).
    engine::Routine IEnum_update();
    // The section of repeat mode after one Track step: its rules, and the pause when due.
    engine::Routine IEnum_repeat_step(double t);
    engine::Routine IEnum_keep_noise();
    engine::Routine IEnum_vdo_error_check(double seconds);
    engine::Routine IEnum_start_repeat_at_first();
    engine::Routine IEnum_start_when_sections_come();
    // One Track step: section, target, label; the position it read.
    double track();
    void set_label(const std::string& text);
    void start_first_seek();
    void report_error();
    bool refuse_while_loading();
    // A left or right move to target_section_index, or its "no section" toast.
    void move_to_target(EFFECT go, EFFECT none);

    // Messages without arguments, for buttons and the presenter.
    void onClick_pause_message() { OnClick_pause(nullptr); }
    void onClick_repeat_message() { OnClick_repeat(); }

    SubFuncs_veskContentManager* subFuncs_ = nullptr;
    bool is_waiting_for_sections_ = false;
};
