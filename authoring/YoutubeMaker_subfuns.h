#pragma once
// The clip presenter's work behind its key loop (YoutubeMaker_manager on the same object): the
// large caption row of the section the study's captions show, in one of four caption modes;
// the lower panel with the section's word list, meaning or explanation, which slides in and
// out; and the ready-video sequence that brings the clip to its first section and leaves it
// paused before a recording.
//
// A section is the one the display updater on "1_ContentsManager" shows (target_index_refered).
// No section (-1) shows no cell and is no error; a section without a blanked sentence shows its
// full sentence. Characters are code points. The caption routine reads the study file once when
// it starts and again only after an error, at most once every kErrorRereadSeconds, so an error
// that stays never turns into a read every frame. Both routines run for the life of the scene.
#include <memory>
#include <string>
#include <string_view>

#include "clips/vesk_ContentManager.h"
#include "core/studyfile/Section_DBs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Color32.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"

class One_youtube_fayin_manager;
class Youtube_fayin_manager;
class YoutubeMaker_manager;
class vesk_Content_UI_updator;

class YoutubeMaker_subfuns : public engine::Component {
  public:
    enum class SUBTITILE_MODE { ALL = 0, EMPHASIZE = 1, HALF = 2, NONE = 3 };
    enum class SHOWING_CONTENT_MODE { WORD = 0, SHUOMING = 1, YISI = 2 };

    static constexpr int kMaxCells = 15;
    // The row's x for m characters is m x kRowStepTotal / kMaxCells, truncated.
    static constexpr int kRowStepTotal = -486;
    static constexpr std::string_view kBlank = "＿";
    static constexpr std::string_view kHalfBlankPinyin = "＿＿";
    static constexpr widgets::Color kEmphasisColor{1.0f, 1.0f, 0.5f, 1.0f};
    static constexpr std::string_view kErrorPrefix = " show subtitle error, position;";
    static constexpr double kErrorRereadSeconds = 1.0;
    static constexpr double kFirstReadSeconds = 1.0;

    // The ready-video sequence.
    static constexpr int kLeftPresses = 30;
    static constexpr double kLeftPressSeconds = 0.1;
    static constexpr double kMoveSettleSeconds = 1.0;

    // The panel, shown and hidden (local coordinates of each part).
    static constexpr double kPanelSeconds = 1.0;
    static constexpr double kColorTweenLifeSeconds = 1.088;
    static constexpr float kDimShownX = -88.0f;
    static constexpr float kDimHiddenX = 2000.0f;
    static constexpr float kPanelShownY = 419.0f;
    static constexpr float kPanelHiddenY = 116.8888f;
    static constexpr float kRowShownY = 548.0f;
    static constexpr float kRowHiddenY = 423.8888f;
    static constexpr float kTabShownX = -104.88f;
    static constexpr float kTabHiddenX = -1288.8888f;
    static constexpr widgets::Color32 kPanelHiddenColor{0, 0, 0, 255};
    // The panel's content: its rest place, the meaning's centred place, how fast it gets there.
    static constexpr float kContentOffY = 0.0f;
    static constexpr float kContentCentredY = -70.888f;
    static constexpr double kContentBackSeconds = 0.5;
    static constexpr double kContentCentreSeconds = 0.4;

    // Set in the scene.
    engine::Ref<vesk_ContentManager> contentManager;
    engine::Ref<video::StreamPlayer> utube_player;  // not read here
    // State.
    SUBTITILE_MODE subtitleMode = SUBTITILE_MODE::ALL;
    SHOWING_CONTENT_MODE showing_contentMode = SHOWING_CONTENT_MODE::WORD;
    SHOWING_CONTENT_MODE last_showing_contentMode = SHOWING_CONTENT_MODE::SHUOMING;
    int last_index = -1;
    widgets::Color32 target_downBG_color{212, 212, 212, 255};
    bool is_showing_shuoming_ui = false;

    YoutubeMaker_subfuns();

    // ALL -> EMPHASIZE -> NONE -> HALF -> ALL.
    void change_subtitleMode();
    // WORD -> YISI -> SHUOMING -> WORD.
    void change_contentMode();

    // Brings the clip to its first section and pauses it; waits are in real time.
    engine::Routine IEnum_ready_vdo();
    // Every frame, the row shows the section the study's captions show.
    engine::Routine IEnum_show_subtitle(engine::Ref<Youtube_fayin_manager> row);
    // Every frame, the panel shows the section's text of the panel mode.
    engine::Routine IEnum_show_contents(engine::Ref<widgets::Label> label_shuoming,
                                        engine::Ref<widgets::ScrollBar> scrollbar_shuoming,
                                        engine::Ref<widgets::Label> label_yisi,
                                        engine::ObjectRef contentRoot);
    engine::Routine IEnum_show_shuoming_ui();
    engine::Routine IEnum_unshow_shoing_ui();

    // The row filled with the section: its first kMaxCells characters, in the caption mode; every
    // other cell is hidden.
    void set_fayin(Youtube_fayin_manager& row, const Section_DBs& section) const;
    // One cell's texts and look for its character of the caption; a label changes only where it
    // differs.
    void set_effect_accordingly(One_youtube_fayin_manager& cell, std::string_view character,
                                std::string_view hanzi, std::string_view pinyin) const;
    // The row's x for a sentence of `characters` characters.
    static int row_x(int characters);
    // What the row's characters are blanked from: the blanked sentence, else the sentence.
    static std::string_view blanked_sentence(const Section_DBs& section);

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_first_modes();
    // The study file of the clip into the player's sections (kept as they were when it fails).
    bool read_sections();
    vesk_Content_UI_updator* caption_updator() const;
    YoutubeMaker_manager* manager() const;
    void show_error(const std::string& text) const;
    std::string diagnostics(int index) const;
    engine::Routine IEnum_slide_panel(bool show);
    void put_content(const engine::ObjectRef& contentRoot, float y, double seconds, bool eased);
    void set_shuoming(const engine::Ref<widgets::Label>& label, const std::string& text) const;

    // Real time of the last read after an error.
    double last_error_read_ = -1.0e9;
};
