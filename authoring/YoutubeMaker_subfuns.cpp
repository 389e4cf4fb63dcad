/*
 * Shows the section the display updater points at by polling its index every frame rather than
 * being told of changes. The caption and panel loops share contentManager and its sectionDBs, a
 * list that read_sections replaces as a whole. A mode change only sets a field, and the next pass
 * of the loop concerned acts on it. Because passes repeat, labels and the content position are
 * written only where they differ. The ready-video sequence works the other way: it drives the
 * player through the key methods of YoutubeMaker_manager, with timed waits between the steps.
 */
#include "authoring/YoutubeMaker_subfuns.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "authoring/One_youtube_fayin_manager.h"
#include "authoring/YoutubeMaker_manager.h"
#include "authoring/Youtube_fayin_manager.h"
#include "clips/universe_vdo_time_manager.h"
#include "clips/vesk_Content_UI_updator.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/ObjectHelper2.h"
#include "core/TweenShortcuts.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/TweenColor.h"

namespace {

using Ease = TweenShortcuts::EaseKind;

// The loops come here every frame, so the comparison spares an unchanged label both the write and
// the string copy.
void set_text_if_differs(widgets::Label& label, std::string_view text) {
    if (label.text() != text) label.set_text(std::string(text));
}

void set_color_if_differs(widgets::Label& label, widgets::Color color) {
    if (label.color() != color) label.set_color(color);
}

}  // namespace

YoutubeMaker_subfuns::YoutubeMaker_subfuns() {
    expose("change_subtitleMode", &YoutubeMaker_subfuns::change_subtitleMode);
    expose("change_contentMode", &YoutubeMaker_subfuns::change_contentMode);
}

void YoutubeMaker_subfuns::on_start() {
    start_routine(IEnum_first_modes());
}

// The modes are set one frame after the start, so they replace whatever the fields held until
// then. The last mode is made to differ from the current one, so the first pass of the panel loop
// that shows a section counts as a change and resets the scroll bar.
engine::Routine YoutubeMaker_subfuns::IEnum_first_modes() {
    co_await engine::next_frame();
    subtitleMode = SUBTITILE_MODE::ALL;
    showing_contentMode = SHOWING_CONTENT_MODE::WORD;
    last_showing_contentMode = SHOWING_CONTENT_MODE::SHUOMING;
}

// The cycle does not follow the enum's numbers: EMPHASIZE (1) goes to NONE (3), and NONE to HALF
// (2). Adding one to the value would therefore give another order. The row changes on the caption
// loop's next pass, when set_effect_accordingly reads the mode.
void YoutubeMaker_subfuns::change_subtitleMode() {
    switch (subtitleMode) {
        case SUBTITILE_MODE::ALL:
            subtitleMode = SUBTITILE_MODE::EMPHASIZE;
            break;
        case SUBTITILE_MODE::EMPHASIZE:
            subtitleMode = SUBTITILE_MODE::NONE;
            break;
        case SUBTITILE_MODE::NONE:
            subtitleMode = SUBTITILE_MODE::HALF;
            break;
        case SUBTITILE_MODE::HALF:
            subtitleMode = SUBTITILE_MODE::ALL;
            break;
    }
}

// Here too the order differs from the numbers: WORD (0), YISI (2), SHUOMING (1). The panel loop
// may itself move SHUOMING on to WORD when the section has no text for it.
void YoutubeMaker_subfuns::change_contentMode() {
    switch (showing_contentMode) {
        case SHOWING_CONTENT_MODE::WORD:
            showing_contentMode = SHOWING_CONTENT_MODE::YISI;
            break;
        case SHOWING_CONTENT_MODE::YISI:
            showing_contentMode = SHOWING_CONTENT_MODE::SHUOMING;
            break;
        case SHOWING_CONTENT_MODE::SHUOMING:
            showing_contentMode = SHOWING_CONTENT_MODE::WORD;
            break;
    }
}

YoutubeMaker_manager* YoutubeMaker_subfuns::manager() const {
    return object().get<YoutubeMaker_manager>();
}

// The lookup by name is done on each call and nothing is kept, so the result is for use within the
// current frame. Null means that either the object or its updater is absent, and callers handle
// both alike.
vesk_Content_UI_updator* YoutubeMaker_subfuns::caption_updator() const {
    engine::GameObject* contents = engine().find(vesk_ContentManager::kObjectName);
    return contents != nullptr ? contents->get<vesk_Content_UI_updator>() : nullptr;
}

// ---- the ready-video sequence ---------------------------------------------------------------

engine::Routine YoutubeMaker_subfuns::IEnum_ready_vdo() {
    YoutubeMaker_manager* keys = manager();
    if (keys == nullptr || !contentManager) {
        base::log_warning("presenter: no player to get ready");
        co_return;
    }
    // A section repeat is ended first, since it would work against the moves between sections that
    // follow.
    if (contentManager->movie_repeat_state ==
        vesk_ContentManager::MOVIE_REPEAT_STATE::REPEAT_SECTION)
        keys->operate_repeat();
    // pause_play is a toggle, so the playing state is tested before each use of it; a blind call
    // would stop a clip that already plays.
    if (!contentManager->is_playing_vdo) keys->pause_play();

    const double t = universe_vdo_time_manager::get_vdo_time(*contentManager);
    // has_sections comes first because the right-hand side reads element 0. Without sections the
    // result is false and the sequence takes the branch of left presses.
    const bool before_first =
        contentManager->has_sections() && t < (*contentManager->sectionDBs)[0].timeA;
    // Ahead of the first section there is little to go back over, so two right-left pairs do, with
    // three waits of 1 second between them.
    if (before_first) {
        keys->go_right_section();
        co_await engine::wait_real_seconds(kMoveSettleSeconds);
        keys->go_left_section();
        co_await engine::wait_real_seconds(kMoveSettleSeconds);
        keys->go_right_section();
        co_await engine::wait_real_seconds(kMoveSettleSeconds);
        keys->go_left_section();
    } else {
        // From further on, 30 left presses 0.1 seconds apart take about 3 seconds. One step right
        // and one step left then follow, with a second between them to settle.
        for (int i = 0; i < kLeftPresses; ++i) {
            keys->go_left_section();
            co_await engine::wait_real_seconds(kLeftPressSeconds);
        }
        keys->go_right_section();
        co_await engine::wait_real_seconds(kMoveSettleSeconds);
        keys->go_left_section();
    }
    co_await engine::next_frame();
    // The reference is tested again because the player may have gone during the waits. The frame
    // before it lets the last move act before the playing state is read.
    if (contentManager && contentManager->is_playing_vdo) keys->pause_play();
    co_await engine::next_frame();
}

// ---- the caption row ------------------------------------------------------------------------

bool YoutubeMaker_subfuns::read_sections() {
    if (!contentManager) return false;
    try {
        contentManager->sectionDBs = std::make_shared<const vesk_ContentManager::Sections>(
            vesk_wuxFile_manager(engine().folders().temporary_cache()).read_local_wuxfile());
        return true;
    } catch (const std::exception& e) {
        base::log_warning(fmt::format("presenter: the study file does not read: {}", e.what()));
        return false;
    }
}

// A blanked sentence of nothing but white space counts as absent. The result is a view into the
// section's text, so the section must outlive it.
std::string_view YoutubeMaker_subfuns::blanked_sentence(const Section_DBs& section) {
    if (section.vidad_with_blank && !base::trim(*section.vidad_with_blank).empty())
        return base::trim(*section.vidad_with_blank);
    return base::trim(section.vidad);
}

// The product is formed before the division to keep the fraction until the end: 7 characters give
// 7 x -486 / 15 = -3402 / 15 = -226, while dividing first would give -224. From 15 characters on,
// the result stays at -486.
int YoutubeMaker_subfuns::row_x(int characters) {
    const int m = std::min(characters, kMaxCells);
    return m * kRowStepTotal / kMaxCells;
}

// Characters come from the blanked sentence, while hanzis and pinyins are read at the same index.
// The three must therefore line up position by position, and both lists must reach as far as the
// characters shown, up to 15.
void YoutubeMaker_subfuns::set_fayin(Youtube_fayin_manager& row, const Section_DBs& section) const {
    const std::vector<std::string> characters = base::utf8_characters(blanked_sentence(section));
    const int n = std::min(static_cast<int>(characters.size()), kMaxCells);
    // Each cell goes straight to its final state: hiding every cell and showing it again, or
    // writing a label that the caption mode then blanks, would redo the cell every frame.
    for (int i = 0; i < Youtube_fayin_manager::kCellCount; ++i) {
        const std::string* hanzi = i < n ? &section.hanzis[static_cast<std::size_t>(i)] : nullptr;
        // An entry that is empty or only white space hides its cell but keeps its place, so later
        // characters do not move up.
        const bool shown = hanzi != nullptr && !base::trim(*hanzi).empty();
        One_youtube_fayin_manager* cell = shown ? row.cell_component(i) : nullptr;
        if (cell == nullptr) {
            if (engine::GameObject* hidden = row.cell(i)) hidden->set_active(false);
            continue;
        }
        set_effect_accordingly(*cell, characters[static_cast<std::size_t>(i)], *hanzi,
                               section.pinyins[static_cast<std::size_t>(i)]);
        cell->object().set_active(true);
    }
    // The offset counts the characters of the full sentence, not of the blanked one. Only x is
    // changed, so the height that a panel slide is giving the row is left alone.
    engine::Vec3 at = row.object().local_position();
    at.x = static_cast<float>(row_x(static_cast<int>(base::utf8_length(section.vidad))));
    row.object().set_local_position(at);
}

// The labels have no outline of their own; the pinyin's black outline is left out.
void YoutubeMaker_subfuns::set_effect_accordingly(One_youtube_fayin_manager& cell,
                                                  std::string_view character,
                                                  std::string_view hanzi,
                                                  std::string_view pinyin) const {
    // White is the starting point for each cell, so a cell that was emphasised for an earlier
    // section or mode gets its plain colour back.
    widgets::Color color = widgets::Color::white();
    if (character == kBlank) {
        // HALF hides the answer at a blank but leaves a mark in the pinyin's place. EMPHASIZE
        // keeps both texts and colours them. ALL passes through unchanged.
        if (subtitleMode == SUBTITILE_MODE::HALF) {
            hanzi = "";
            pinyin = kHalfBlankPinyin;
        } else if (subtitleMode == SUBTITILE_MODE::EMPHASIZE) {
            color = kEmphasisColor;
        }
    }
    // NONE empties every cell's texts, blank or not, but the cells themselves stay active.
    if (subtitleMode == SUBTITILE_MODE::NONE) hanzi = pinyin = "";
    if (widgets::Label* label = cell.label_hanzi.get()) {
        set_text_if_differs(*label, hanzi);
        set_color_if_differs(*label, color);
    }
    if (widgets::Label* label = cell.label_fayin.get()) {
        set_text_if_differs(*label, pinyin);
        set_color_if_differs(*label, color);
    }
}

// The label doubles as the memory of the last error, so the whole text is compared: a changed
// index or count makes it a new error and is logged again.
void YoutubeMaker_subfuns::show_error(const std::string& text) const {
    YoutubeMaker_manager* keys = manager();
    // An error that stays is logged once, not every frame.
    if (keys != nullptr && keys->label_error_msg && keys->label_error_msg->text() == text) return;
    base::log_warning(fmt::format("presenter: {}", text));
    if (keys != nullptr && keys->label_error_msg) keys->label_error_msg->set_text(text);
}

std::string YoutubeMaker_subfuns::diagnostics(int index) const {
    const int count = contentManager ? contentManager->section_count() : 0;
    return fmt::format("section db length: {}\ntarget index: {}", count, index);
}

// The result of the first read is not tested. If it failed and there are no sections, an index
// from the updater falls out of range in the loop, which reports it and reads again.
engine::Routine YoutubeMaker_subfuns::IEnum_show_subtitle(engine::Ref<Youtube_fayin_manager> row) {
    co_await engine::wait_seconds(kFirstReadSeconds);
    read_sections();
    co_await engine::next_frame();
    for (;;) {
        // The stage goes into the message to show how far the pass got: 1 before the index was
        // known, 4 after it, 3 when gathering the diagnostics failed.
        char stage = '1';
        int index = vesk_ContentManager::kNoSection;
        std::string failure;
        try {
            if (!row) throw std::runtime_error("no caption row");
            vesk_Content_UI_updator* updator = caption_updator();
            if (updator == nullptr) throw std::runtime_error("no caption updator");
            index = updator->target_index_refered;
            stage = '4';
            if (index == vesk_ContentManager::kNoSection) {
                // No section shown: nothing to caption, and nothing wrong.
                row->set_all_off();
            } else {
                if (!contentManager || index < 0 || index >= contentManager->section_count())
                    throw std::out_of_range("no section at the index");
                set_fayin(*row, (*contentManager->sectionDBs)[static_cast<std::size_t>(index)]);
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            if (row) row->set_all_off();
            std::string lines;
            try {
                lines = diagnostics(index);
            } catch (const std::exception& e) {
                stage = '3';
                lines = e.what();
            }
            // With 3 sections and index 5 the text is " show subtitle error, position;4,  section
            // db length: 3", then "target index: 5", then "no section at the index", each on its
            // own line.
            show_error(fmt::format("{}{},  {}\n{}", kErrorPrefix, stage, lines, failure));
            // The player is looked up again before the reread, so that the sections go into the
            // one found now.
            if (engine::GameObject* contents = engine().find(vesk_ContentManager::kObjectName))
                if (auto* cm = contents->get<vesk_ContentManager>()) contentManager = *cm;
            const double now = engine().time().real_time();
            // last_error_read_ starts far in the past, so the first error rereads at once. After a
            // read at 10.0 an error at 10.5 is skipped and one at 11.0 reads again.
            if (now - last_error_read_ >= kErrorRereadSeconds) {
                last_error_read_ = now;
                read_sections();
            }
        }
        co_await engine::next_frame();
    }
}

// ---- the panel ------------------------------------------------------------------------------

engine::Routine YoutubeMaker_subfuns::IEnum_show_shuoming_ui() {
    is_showing_shuoming_ui = true;
    co_await IEnum_slide_panel(true);
}

engine::Routine YoutubeMaker_subfuns::IEnum_unshow_shoing_ui() {
    is_showing_shuoming_ui = false;
    co_await IEnum_slide_panel(false);
}

engine::Routine YoutubeMaker_subfuns::IEnum_slide_panel(bool show) {
    co_await engine::next_frame();
    YoutubeMaker_manager* keys = manager();
    if (keys == nullptr) co_return;
    const Ease ease = show ? Ease::ease_out_sine : Ease::ease_in_sine;
    const float seconds = static_cast<float>(kPanelSeconds);
    if (engine::GameObject* dim = keys->dimd_obj.get())
        TweenShortcuts::Move_local_x(*dim, show ? kDimShownX : kDimHiddenX, seconds, ease);
    if (engine::GameObject* row = keys->fayin_manager ? &keys->fayin_manager->object() : nullptr)
        TweenShortcuts::Move_local_y(*row, show ? kRowShownY : kRowHiddenY, seconds, ease);
    if (engine::GameObject* tab = keys->shuomingTap_onScreen.get())
        TweenShortcuts::Move_local_x(*tab, show ? kTabShownX : kTabHiddenX, seconds, ease);
    // The other three parts are already moving here; without a panel only its own move and colour
    // change are left out.
    engine::GameObject* panel = keys->down_white_bg.get();
    if (panel == nullptr) co_return;
    TweenShortcuts::Move_local_y(*panel, show ? kPanelShownY : kPanelHiddenY, seconds, ease);
    const widgets::Color32 from = show ? kPanelHiddenColor : target_downBG_color;
    const widgets::Color32 to = show ? target_downBG_color : kPanelHiddenColor;
    ObjectHelper2::play_tween_color(*panel, from, to, seconds, false);
    // The wait of 1.088 seconds is longer than the 1.0 second tween, so the colour can reach its
    // end before the component is removed.
    co_await engine::wait_seconds(kColorTweenLifeSeconds);
    // A newer slide has its own tween to finish.
    if (is_showing_shuoming_ui != show) co_return;
    if (engine::GameObject* p = keys->down_white_bg.get())
        if (auto* tween = p->get<widgets::TweenColor>()) engine().destroy_immediate(*tween);
}

// Called every frame with the wanted height. While any tween runs on the root the call does
// nothing, as otherwise a new move would start on each frame. A height asked for in the meantime
// is taken up once that move ends, because the loop asks again.
void YoutubeMaker_subfuns::put_content(const engine::ObjectRef& contentRoot, float y,
                                       double seconds, bool eased) {
    engine::GameObject* root = contentRoot.get();
    if (root == nullptr || tween::running_count(*root) > 0) return;
    if (root->local_position().y == y) return;
    TweenShortcuts::Move_local_y(*root, y, static_cast<float>(seconds),
                                 eased ? Ease::ease_out_sine : Ease::linear);
}

// The collider is fitted only after a new text, since its size has to follow the label.
void YoutubeMaker_subfuns::set_shuoming(const engine::Ref<widgets::Label>& label,
                                        const std::string& text) const {
    if (!label || label->text() == text) return;
    label->set_text(text);
    vesk_Content_UI_updator::fit_collider(label);
}

engine::Routine YoutubeMaker_subfuns::IEnum_show_contents(
    engine::Ref<widgets::Label> label_shuoming, engine::Ref<widgets::ScrollBar> scrollbar_shuoming,
    engine::Ref<widgets::Label> label_yisi, engine::ObjectRef contentRoot) {
    read_sections();
    // The wait stands in the loop's step expression, so each continue below also passes through
    // it. Moved to the end of the body, it would be skipped and the loop would spin without giving
    // the frame back.
    for (;; co_await engine::next_frame()) {
        if (!is_showing_shuoming_ui) {
            put_content(contentRoot, kContentOffY, kContentBackSeconds, false);
            continue;
        }
        vesk_Content_UI_updator* updator = caption_updator();
        if (updator == nullptr || !contentManager) continue;
        const int index = updator->target_index_refered;
        if (index < 0 || index >= contentManager->section_count()) continue;
        // This reference holds for one pass only: there is no wait before the end of the body, and
        // between frames read_sections may replace the list.
        const Section_DBs& section = (*contentManager->sectionDBs)[static_cast<std::size_t>(index)];
        switch (showing_contentMode) {
            case SHOWING_CONTENT_MODE::WORD:
                set_shuoming(label_shuoming, section.shuoming1);
                if (label_yisi) set_text_if_differs(*label_yisi, "");
                put_content(contentRoot, kContentOffY, kContentCentreSeconds, true);
                break;
            case SHOWING_CONTENT_MODE::YISI:
                if (label_yisi) set_text_if_differs(*label_yisi, section.shuoming2);
                set_shuoming(label_shuoming, "");
                put_content(contentRoot, kContentCentredY, kContentCentreSeconds, true);
                break;
            case SHOWING_CONTENT_MODE::SHUOMING:
                // A section without an explanation shows its word list instead.
                if (base::trim(section.shuoming3).empty()) {
                    // The mode itself changes, so later sections start from WORD as well until the
                    // next key press. The last mode is not updated on this pass, so the next one
                    // still sees the change.
                    showing_contentMode = SHOWING_CONTENT_MODE::WORD;
                    continue;
                }
                set_shuoming(label_shuoming, section.shuoming3);
                if (label_yisi) set_text_if_differs(*label_yisi, "");
                put_content(contentRoot, kContentOffY, kContentCentreSeconds, true);
                break;
        }
        // A new section or mode sends the scroll bar back to 0, even when the text happens to be
        // the same and set_shuoming did nothing.
        if (showing_contentMode != last_showing_contentMode || index != last_index) {
            vesk_Content_UI_updator::fit_collider(label_shuoming);
            if (scrollbar_shuoming) scrollbar_shuoming->set_value(0.0f);
        }
        last_showing_contentMode = showing_contentMode;
        last_index = index;
    }
}
