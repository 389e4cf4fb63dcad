#pragma once
// The clip study screen's display updater on "1_ContentsManager", beside the player
// controller. Every frame it takes the section the controller shows (its repeat section while
// one repeats, else the current one) and writes that section's caption in the caption mode
// (full, key characters blanked, every character blanked), shows the chosen study panel
// (pronunciation grid, meaning, words, explanation, or none) with the section's texts and its
// tab's caption in yellow, hides the explanation tab for a section without an explanation (the
// off tab takes its place), and, whenever the section changes, lays the word and explanation
// panels out again out of sight with both scrolled to the top. Swipes cycle the tabs.
//
// A section without the blanked sentence of the study file shows its full sentence as the half
// caption and the sentence with every character but punctuation blanked as the caption off; its
// grid colours no blank. Labels are written only when their text differs. The caption mode
// starts at CC_HALF and the panel at OFF with every load of the scene; nothing stores them.
// The display loop runs for the life of the scene; each panel refresh takes three frames, during
// which the loop waits for it.
#include <memory>
#include <string>

#include "clips/vesk_ContentManager.h"
#include "clips/vesk_StudyUIs.h"
#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Color32.h"
#include "platform/widgets/Label.h"

class vesk_Content_UI_updator : public engine::Component {
  public:
    enum class CONTENT_STATE { OFF = 0, FAYIN = 1, YISI = 2, WORD = 3, SHUOMING = 4 };
    enum class CC_MODE { CC_ALL = 0, CC_HALF = 1, CC_OFF = 2 };

    static constexpr int kNoSection = vesk_ContentManager::kNoSection;
    // The meaning overlay's local x while shown and while parked off to the side.
    static constexpr float kOverlayShownX = 0.0f;
    static constexpr float kOverlayHiddenX = 2888.0f;
    // A panel lays its text out this far off to the side while it is refreshed.
    static constexpr float kRefreshAsideX = -8888.0f;
    // The text labels' drag boxes are this wide and this much taller than the text.
    static constexpr float kColliderWidth = 2000.0f;
    static constexpr int kColliderExtraHeight = 20;
    static constexpr widgets::Color32 kTabChosenColor{255, 255, 140, 255};
    static constexpr widgets::Color32 kTabColor{255, 255, 255, 255};

    CONTENT_STATE contentState = CONTENT_STATE::OFF;
    CONTENT_STATE last_contentState = CONTENT_STATE::OFF;
    // Set in the scene.
    engine::ObjectRef fayin_btn;
    engine::ObjectRef yisi_btn;
    engine::ObjectRef word_btn;
    engine::ObjectRef shuoming_btn;
    engine::ObjectRef off_btn;
    engine::ObjectRef uiRoot_main_camera;
    CC_MODE cc_mode = CC_MODE::CC_HALF;
    engine::ObjectRef yisi_on_screen_objs;

    std::shared_ptr<vesk_StudyUIs> studyUIs;
    engine::Ref<vesk_ContentManager> contentManager;
    std::shared_ptr<const vesk_ContentManager::Sections> secttion_DBs;
    int last_section_index = -2;
    ObjectHelper ugm;
    engine::Ref<widgets::Label> fayin_btn_label;
    engine::Ref<widgets::Label> yisi_btn_label;
    engine::Ref<widgets::Label> word_btn_label;
    engine::Ref<widgets::Label> shuoming_btn_label;
    engine::Ref<widgets::Label> off_btn_label;
    int target_index_refered = 0;

    vesk_Content_UI_updator();

    // Keeps the holder and empties the caption.
    void initialized(std::shared_ptr<vesk_StudyUIs> in_studyUIs);

    // ---- tabs ----
    void onClick_fayin();
    void onClick_yisi();
    void onClick_word();
    void onClick_shuoming();
    void onClick_off();
    // The tab cycle of a swipe; the explanation tab counts only while its button shows.
    void drag_to_left();
    void drag_to_right();

    // ---- one section's texts (labels written only when they differ) ----
    void show_section_contents(int i) { show_subtitle(i); }
    void show_subtitle(int i);
    void show_hanzi_and_fayins(int i);
    void show_yisi_onScreen(int i);
    void show_word(int i);
    void show_yisi(int i);
    void show_shuoming(int i);

    // The one panel whose flag is set shows, the others hide; a shown pronunciation panel also
    // shows the meaning-over-pronunciation button.
    void set_content_on_off(bool fayin, bool word, bool yisi, bool shuoming);
    // The chosen tabs' captions turn yellow (from white), the others white.
    void set_btns_yellow(bool fayin, bool yisi, bool word, bool shuoming, bool off);
    // With `reset` both scroll bars go to the top; the word and explanation labels' boxes take
    // the text's height (+ 20) and a width of 2000, centred half the height below the top.
    void fix_collider_shuoming_danci(bool reset);
    // One text label's box fitted that way (nothing without a box).
    static void fit_collider(const engine::Ref<widgets::Label>& label);

    // The caption of a section in a caption mode.
    static std::string caption_of(const Section_DBs& section, CC_MODE mode);
    // The explanation tab counts (its button is shown).
    bool is_shuoming_tab_shown() const;
    // The section of this frame's display step, or null (kNoSection, none yet, out of range).
    const Section_DBs* section_at(int i) const;

  protected:
    void on_create() override;
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_display();
    // Lays one panel's texts out for `section` while it is out of sight, scrolled to the top.
    engine::Routine IEnum_make_scroll_change(engine::ObjectRef panel, int section);
    // The section the controller shows now.
    int chosen_section() const;
    void display_step(int i);
    void update_shuoming_tab(const Section_DBs& section);
    void set_overlay_for(CONTENT_STATE state);
    void choose(CONTENT_STATE state);
    engine::Ref<widgets::Label> tab_label(const engine::ObjectRef& tab) const;

    engine::Vec3 saved_off_position_{999.0f, 999.0f, 999.0f};
    // Frame from which on_frame fits the text boxes once (the frame after a text was written).
    long long fit_due_frame_ = -1;
};
