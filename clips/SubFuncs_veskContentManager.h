#pragma once
// The stateless companion of the clip player controller, on the same object: the section
// searches over the play position, the seeks, the toasts, the marks' spin, the text size, the
// clipboard copy, the meaning-over-pronunciation switch and the word-note openers, and the
// play/pause synchroniser and text-size routines. It keeps nothing between calls; what it
// changes is the controller's state or the scene. Positions are seconds.
#include <cstdint>
#include <string>
#include <vector>

#include "clips/vesk_ContentManager.h"
#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Sprite.h"

class SubFuncs_veskContentManager : public engine::Component {
  public:
    using Sections = vesk_ContentManager::Sections;
    using EFFECT = vesk_ContentManager::EFFECT;

    enum class SHOW_MSG_TYPE { IS_LOADING = 0, ADD_LIKE = 1, CANCEL_LIKE = 2 };

    static constexpr int kMsgHeight = 153;
    // Nothing is nearer than this: the start of the closest-section scan.
    static constexpr double kFarAway = 999999.0;
    static constexpr const char* kTextSizeKey = "shuoming_textSize";
    static constexpr int kTextSizeDefault = 45;
    static constexpr int kTextSizeLarge = 55;
    static constexpr int kTextSizeSmall = 35;
    static constexpr double kTextSizeDelaySeconds = 0.5;
    static constexpr const char* kClipboardHead = "< 모라닌 단어 >\r\n\r\n";
    static constexpr const char* kClipboardDone = "단어 내용이 클립보드에 저장되었습니다.";
    static constexpr int kClipboardDoneWidth = 620;
    static constexpr const char* kMsgObjName = "msg_obj_";
    static constexpr const char* kEffectObjName = "shwoing_effect_obj";

    // ---- sections ----
    // The section the position t belongs to: section 0 before the first start (and for a
    // single section), the section holding t, in a gap the nearer neighbour (the earlier on a
    // tie), kNoSection after the end.
    static int areWe_in_anySection(const Sections& sections, double t);
    // `current` unless it is kNoSection; else the first section nearest to t by either end.
    static int get_closet_section(const Sections& sections, int current, double t);
    // The section a left or right move goes to, or kNoSection when there is none.
    static int search_left_section(const vesk_ContentManager& cm, double t);
    static int search_right_section(const vesk_ContentManager& cm, double t);
    // Past the last section's end.
    static bool is_out_of_end_of_sections(const Sections& sections, double t);

    // ---- seeks ----
    static void goto_section0(const vesk_ContentManager& cm);
    static void goto_sectionX(const vesk_ContentManager& cm, int index);
    static void goto_timeX(const vesk_ContentManager& cm, double t);

    // ---- play and pause ----
    // Toggles is_playing_vdo of the controller on this object.
    void operate_pause();
    // Every frame: applies is_playing_vdo to the video and the play button's sprite.
    engine::Routine IEnum_operate_play_paue();
    // Pauses the video at once and shows the play sprite on "ButtonPlay" (when prepared).
    static void fix_play_status(vesk_ContentManager& cm, video::VideoPlayer& player);

    // ---- toasts ----
    static void operate_show_effect(vesk_ContentManager& cm, EFFECT effect, int section_now,
                                    int section_target);
    static void show_msgObj(vesk_ContentManager& cm, SHOW_MSG_TYPE type);
    static void show_msgObj(vesk_ContentManager& cm, const std::string& text, int width);

    // ---- repeat marks ----
    static void rotate_ani(vesk_ContentManager& cm);
    static void cancel_ani(vesk_ContentManager& cm);

    // ---- text size, clipboard, meaning over pronunciation, word notes ----
    engine::Routine IEnum_initialize_txtSize();
    static void change_txtSize(vesk_ContentManager& cm);
    static void save_word_to_clipboard(vesk_ContentManager& cm);
    static void get_initial_yisi_on_fayin_state(vesk_ContentManager& cm);
    static void change_yisiMODE_on_screen(vesk_ContentManager& cm);
    // The section's word list (the repeat section in repeat, else the current one; nothing
    // without one) and the saved notes: each asks the study scene to stop the video, then places
    // the word-note screen's template off to the side (a scene without one places nothing).
    static void operate_show_currentWords_list(vesk_ContentManager& cm);
    static void operate_show_wordNote_list(vesk_ContentManager& cm);

    // ---- conversions ----
    static double millSec_to_sec(std::int64_t milliseconds);
    static std::int64_t sec_to_millSec(double seconds);

    // The next stored text size after `size`: 55 after 45, 35 after 55, 45 after any other.
    static int next_txtSize(int size);

  private:
    vesk_ContentManager* controller() const;
    static void apply_txtSize(vesk_ContentManager& cm, int size);
    // The word-note screen's instance at its place, or null when the scene gives no template.
    static engine::GameObject* open_wordNote_screen(vesk_ContentManager& cm);
    static widgets::Sprite* play_button_sprite(const vesk_ContentManager& cm);
};
