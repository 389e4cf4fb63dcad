#pragma once
// The advert study scene's companion on "0_SceneManager": reading the advert's study file, the
// section search and seek operations over the position of the file player, and the display
// operations of the scene controller (SceneManager_study, taken when the scene starts).
//
// Section searches take the section array (null: missing) and a position in seconds (the
// player's whole milliseconds / 1000 as a float) and give an index into the array, -1 when no
// section qualifies; ties go to the lower index. Start-time orders are computed on a copy, so
// the scene's section numbers never change. Seeks that find the player at the end of the video
// play it again first, so a section can be reached from there too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ObjectHelper.h"
#include "core/studyfile/Section_DBs.h"
#include "core/studyfile/StudyFileReader.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/widgets/Color32.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"

namespace video {
class FilePlayer;
}

class Control_showing_manager;
class SceneManager_study;
class StudyUIs;

class DetailFuncs_Study : public engine::Component {
  public:
    enum class SHOW_MSG_TYPE { ADD_LIKE = 0, CANCEL_LIKE = 1 };
    using Sections = std::vector<Section_DBs>;

    // Searches look no further than this many seconds.
    static constexpr float kSearchBound = 99999.0f;
    // The spin of the repeat button and marks: an endless turn of 72 degrees a second.
    static constexpr float kSpinDegrees = -3'600'000.0f;
    static constexpr double kSpinSeconds = 50'000.0;
    static constexpr double kSpinBackSeconds = 0.25;
    // The scroll reset moves the panels' content out of sight while it rests the bars.
    static constexpr float kScrollAwayX = -8888.0f;
    static constexpr float kScrollNudge = 0.0001f;
    static constexpr float kColliderWidth = 2000.0f;
    static constexpr int kColliderPad = 20;
    // Where the off tab sits with and without the explanation tab beside it.
    static constexpr float kOffTabX = -20.0f;
    static constexpr float kOffTabAloneX = -110.0f;
    // The captions cover waits to the left of the caption area and slides over it.
    static constexpr float kCoverHiddenX = -854.0f;
    static constexpr double kCoverSeconds = 1.5;
    // Font sizes of the word list and explanation, in the order a tap moves through them.
    static constexpr const char* kTextSizeKey = "shuoming_textSize";
    static constexpr int kTextSizeDefault = 45;
    static constexpr int kTextSizeLarge = 55;
    static constexpr int kTextSizeSmall = 35;
    // The like toast.
    static constexpr const char* kLikeToastParent = "msg_obj_parent";
    static constexpr const char* kLikeToastName = "msg_obj_";
    static constexpr const char* kAddLikeText = "현재 영상을 즐겨찾기에 추가하였습니다.";
    static constexpr const char* kCancelLikeText = "현재 영상을 즐겨찾기에서 제거하였습니다.";
    static constexpr int kAddLikeWidth = 620;
    static constexpr int kCancelLikeWidth = 630;
    static constexpr int kLikeToastHeight = 153;

    engine::Ref<SceneManager_study> sceneManager;
    // The section shown last; it lives in the scene's section array, which never changes.
    const Section_DBs* last_section_db = nullptr;
    ObjectHelper ugm;

    // ---- the study file ----
    // The file's text, decrypted under the advert key when the path holds "_@e@n@c". Throws
    // base::FileError or CryptoError.
    static std::string load_wux_content(const std::string& path);
    // The `count` sections of the parsed study file, in key order. Throws StudyFileError when a
    // section is missing or broken, and when there is none.
    static Sections Hash_to_DBarrays(const StudyFileReader& table, int count);
    // Both steps over a study text.
    static Sections read_study_text(const std::string& text);

    // ---- section searches ----
    static float position_of(const video::FilePlayer& player);
    // The last index whose section holds the position (timeA <= pos <= timeB).
    static int areWe_in_anySection(const Sections* sections, float pos);
    // The section starting next after the position, within kSearchBound.
    static int get_section_closest_timeA(const Sections* sections, float pos);
    // The section whose nearer end is closest to the position, nearer than `max_Gap`.
    static int get_closet_section(const Sections* sections, float pos, float max_Gap);
    // The section with the latest end before the position; an end must be above 0.
    static int search_leftSection(const Sections* sections, float pos);
    // The section with the earliest start after the position, within kSearchBound.
    static int search_rightSection(const Sections* sections, float pos);
    // The place, in start-time order, of the first section that starts where the k-th (from 0,
    // kept within the array) does; 0 for an empty array.
    static int search_targetSection_index(const Sections& sections, int k);
    // The indices of the sections in start-time order; equal starts keep their order.
    static std::vector<int> arrange_sectionArray_by_order(const Sections& sections);
    // The index of the k-th section (from 0, kept within the array) in start-time order; -1 for
    // an empty array.
    static int search_targetSection(const Sections& sections, int k);
    // Pause, seek to the section's start (whole milliseconds), play again when `is_playing`.
    // False when the player took no seek (not loaded yet, or failed).
    static bool goto_targetSection(bool is_playing, const Section_DBs& section,
                                   video::FilePlayer& player);
    // A seek to `milliseconds`; from the end of the video it plays again first (and pauses
    // again unless `is_playing`). False when the player took no seek.
    static bool seek_from_any_state(video::FilePlayer& player, std::int64_t milliseconds,
                                    bool is_playing);

    // ---- display ----
    void show_contents_onUI(StudyUIs& studyUIs, const Section_DBs& section,
                            engine::GameObject* tap_word, engine::GameObject* tap_shuoming);
    // Caption line and word list emptied.
    void set_empty_UI(StudyUIs& studyUIs);
    // The grid for the section (Algorithm of the pronunciation tab); nothing when its sentence
    // is the one shown.
    void fill_fayins(StudyUIs& studyUIs, const Section_DBs& section);
    // A tab button's face (its own widget, else its child "face") in the colour.
    static void paint(engine::GameObject* button, widgets::Color color);
    static widgets::Color tapped_color();
    // The label's collider over its text: (2000, height + 20), its top at the label's top.
    static void fit_collider(widgets::Label& label);
    void reset_screen_transform(engine::GameObject& screen) const;

    // ---- like, text size, captions ----
    void initialize_likeBtn(engine::GameObject& button) const;
    void operate_like(engine::GameObject& button, const engine::Template& msg_template) const;
    void show_msgObj(SHOW_MSG_TYPE type, const engine::Template& msg_template) const;
    void initialize_txtSize(widgets::Label* word, widgets::Label* shuoming) const;
    void change_txtSize(widgets::Label* word, widgets::Label* shuoming) const;
    void onClick_ccBtn(engine::GameObject& button);
    void _onClick_subtilte_onoff(engine::GameObject& button, Control_showing_manager& toast) const;

    // The picture of a file; none when there is no file or it does not decode.
    static std::shared_ptr<const widgets::Image> LoadIMG(const std::string& path);
    // An endless spin of the z angle, unless this spins the object already.
    void rotate_ani(engine::GameObject& object);
    // Ends that spin and turns the z angle back to 0 in 0.25 s; nothing when it does not spin
    // the object, so a turn back runs to its end and the object's other tweens go on.
    void cancel_ani(engine::GameObject& object);
    bool is_spinning(const engine::GameObject& object) const;

  protected:
    void on_create() override;

  private:
    struct ScrollReset {
        engine::RoutineId id = 0;
        engine::ObjectRef word;
        engine::ObjectRef shuoming;
        bool word_shown = false;
        bool shuoming_shown = false;
    };

    engine::Routine IEnum_make_scroll_change(engine::ObjectRef tap_word,
                                             engine::ObjectRef tap_shuoming, std::string word_text,
                                             std::string shuoming_text);
    // Stops a scroll reset still running and puts its panels back as they were.
    void cancel_scroll_change();
    void end_scroll_change();
    void paint_tabs(StudyUIs& studyUIs, engine::GameObject* selected) const;

    std::optional<ScrollReset> scroll_reset_;
    std::vector<engine::ObjectRef> spinning_;
};
