/*
 * Shows the texts of the clip's current section under the chosen tab. A routine started in
 * on_start waits for the UI set and the sections, then on each pass asks the clip player for the
 * section and brings captions, panels, tab colours and pronunciation cells in line with
 * contentState. Tab clicks and drags only change contentState and the overlay's place; the next
 * pass does the rest. A change of section also runs a refresh over several frames that resets the
 * scroll bars and fits the colliders. Call initialized first: until it hands over the UI set, the
 * routine keeps waiting.
 */
#include "clips/vesk_Content_UI_updator.h"

#include <fmt/format.h>

#include "clips/Subtitle_processing.h"
#include "clips/vesk_oneFayin_manager.h"
#include "core/PronunciationGrid.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"

namespace {

using STATE = vesk_Content_UI_updator::CONTENT_STATE;

// The display loop comes here on nearly every frame, so the label is written only when its text
// really changes. An unset label is skipped.
void set_text_if_differs(const engine::Ref<widgets::Label>& label, const std::string& text) {
    if (label && label->text() != text) label->set_text(text);
}

void set_active_if_differs(const engine::ObjectRef& object, bool active) {
    if (object) ObjectHelper::set_onoff_obj_accordingly(*object, active);
}

void set_scroll_top(const engine::Ref<widgets::ScrollBar>& bar) {
    if (bar) bar->set_value(0.0f);
}

}  // namespace

// Makes the collider cover the label's text, taking the text to run downwards from the label's
// origin. A height of 101 gives a y size of 101 plus kColliderExtraHeight and a y centre of -50,
// as the halving is on integers; the extra height thus spreads about equally above and below. x
// centre and both z values stay as the scene set them.
void vesk_Content_UI_updator::fit_collider(const engine::Ref<widgets::Label>& label) {
    if (!label) return;
    auto* box = label->object().get<widgets::BoxCollider>();
    if (box == nullptr) return;
    const int height = label->height();
    box->size = {kColliderWidth, static_cast<float>(height + kColliderExtraHeight), box->size.z};
    box->center = {box->center.x, static_cast<float>(-(height / 2)), box->center.z};
}

vesk_Content_UI_updator::vesk_Content_UI_updator() {
    expose("onClick_fayin", &vesk_Content_UI_updator::onClick_fayin);
    expose("onClick_yisi", &vesk_Content_UI_updator::onClick_yisi);
    expose("onClick_word", &vesk_Content_UI_updator::onClick_word);
    expose("onClick_shuoming", &vesk_Content_UI_updator::onClick_shuoming);
    expose("onClick_off", &vesk_Content_UI_updator::onClick_off);
}

void vesk_Content_UI_updator::initialized(std::shared_ptr<vesk_StudyUIs> in_studyUIs) {
    studyUIs = std::move(in_studyUIs);
    if (studyUIs && studyUIs->label_subtitle) studyUIs->label_subtitle->set_text("");
}

// Gives null for an unset tab, a tab without a "Label" child or a child without the widget;
// set_btns_yellow skips such tabs.
engine::Ref<widgets::Label> vesk_Content_UI_updator::tab_label(const engine::ObjectRef& tab) const {
    engine::GameObject* label = tab ? tab->find_child("Label") : nullptr;
    if (label == nullptr) return nullptr;
    return label->get<widgets::Label>();
}

void vesk_Content_UI_updator::on_create() {
    fayin_btn_label = tab_label(fayin_btn);
    yisi_btn_label = tab_label(yisi_btn);
    word_btn_label = tab_label(word_btn);
    shuoming_btn_label = tab_label(shuoming_btn);
    off_btn_label = tab_label(off_btn);
    set_overlay_for(CONTENT_STATE::OFF);
}

// The clip player must sit on the same object. Without it the display routine is not started, so
// chosen_section can use contentManager without a check of its own.
void vesk_Content_UI_updator::on_start() {
    contentManager = object().get<vesk_ContentManager>();
    if (!contentManager) {
        base::log_error("display updater: no clip player beside it");
        return;
    }
    start_routine(IEnum_display());
}

// Does the collider fit that display_step asked for on the word and explanation tabs. A negative
// fit_due_frame_ means that none is due, and it is cleared before the fit so that one request
// gives one fit.
void vesk_Content_UI_updator::on_frame() {
    if (fit_due_frame_ < 0 ||
        static_cast<long long>(engine().time().frame_count()) < fit_due_frame_)
        return;
    fit_due_frame_ = -1;
    fix_collider_shuoming_danci(false);
}

// ---- the display loop -----------------------------------------------------------------------

int vesk_Content_UI_updator::chosen_section() const {
    // In section repeat the repeated section wins over the one at the play position. With
    // repeat_section_index 4 and current_section_index 3, as can happen in the lead-in before
    // section 4, the texts stay on 4.
    const vesk_ContentManager& cm = *contentManager;
    if (cm.movie_repeat_state == vesk_ContentManager::MOVIE_REPEAT_STATE::REPEAT_SECTION &&
        cm.repeat_section_index != kNoSection)
        return cm.repeat_section_index;
    return cm.current_section_index;
}

// The pointer reaches into the vector that secttion_DBs holds, and the display loop may replace
// that vector. Don't keep the pointer across a co_await; keep the index and look it up again.
const Section_DBs* vesk_Content_UI_updator::section_at(int i) const {
    if (!secttion_DBs || i < 0 || i >= static_cast<int>(secttion_DBs->size())) return nullptr;
    return &(*secttion_DBs)[static_cast<std::size_t>(i)];
}

engine::Routine vesk_Content_UI_updator::IEnum_display() {
    co_await engine::next_frame();
    while (!studyUIs || !contentManager || !contentManager->has_sections())
        co_await engine::next_frame();
    // Sharing ownership keeps this section list alive even if the controller drops it. If the
    // controller's list later becomes empty, the loop goes on with the last one it had.
    secttion_DBs = contentManager->sectionDBs;
    saved_off_position_ = {999.0f, 999.0f, 999.0f};
    for (;;) {
        if (!contentManager) co_return;
        // Indexes are the controller's: follow it when the study scene hands over new sections.
        if (contentManager->has_sections()) secttion_DBs = contentManager->sectionDBs;
        int i = chosen_section();
        // An index outside the list counts as no section. This check is what lets display_step
        // dereference section_at(i) directly.
        if (section_at(i) == nullptr) i = kNoSection;
        target_index_refered = i;
        if (i == kNoSection)
            base::log_debug("display: no section (-1)");
        else
            display_step(i);

        // Recorded after display_step, which compares the two states to see whether the
        // pronunciation tab has just been chosen.
        last_contentState = contentState;
        // Both panels are refreshed side by side: the word panel in its own routine, the
        // explanation panel awaited here. While this loop waits, display_step does not run, so it
        // can't switch off a panel that is being refreshed. A tab chosen meanwhile gets its panel
        // on the next pass.
        if (i != kNoSection && i != last_section_index) {
            start_routine(IEnum_make_scroll_change(studyUIs->tap_word, i));
            co_await IEnum_make_scroll_change(studyUIs->tap_shuoming, i);
            last_section_index = i;
            co_await engine::next_frame();
        }
        co_await engine::next_frame();
    }
}

void vesk_Content_UI_updator::display_step(int i) {
    const Section_DBs& s = *section_at(i);
    show_subtitle(i);
    // Must come before the switch: it can turn contentState from SHUOMING to OFF, and the switch
    // then shows the right panel in the same pass.
    update_shuoming_tab(s);
    show_yisi_onScreen(i);
    switch (contentState) {
        case CONTENT_STATE::OFF:
            set_content_on_off(false, false, false, false);
            set_btns_yellow(false, false, false, false, true);
            break;
        case CONTENT_STATE::FAYIN:
            set_content_on_off(true, false, false, false);
            set_btns_yellow(true, false, false, false, false);
            // Done only on the pass that enters this tab, not on each pass while it stays open.
            if (contentState != last_contentState) studyUIs->set_fayin_position(nullptr, true);
            show_hanzi_and_fayins(i);
            break;
        case CONTENT_STATE::YISI:
            set_content_on_off(false, false, true, false);
            set_btns_yellow(false, true, false, false, false);
            show_yisi(i);
            break;
        case CONTENT_STATE::WORD:
            set_content_on_off(false, true, false, false);
            set_btns_yellow(false, false, true, false, false);
            show_word(i);
            // Puts the fit off to a later frame than the one that set the text, as fit_collider
            // works from the label's height.
            fit_due_frame_ = static_cast<long long>(engine().time().frame_count()) + 1;
            break;
        case CONTENT_STATE::SHUOMING:
            set_content_on_off(false, false, false, true);
            set_btns_yellow(false, false, false, true, false);
            show_shuoming(i);
            fit_due_frame_ = static_cast<long long>(engine().time().frame_count()) + 1;
            break;
    }
}

// Hides the explanation tab for a section without an explanation and lets the off tab take its
// place. It acts only when the tab's active state disagrees with the section. With the off tab at
// x 300 and the explanation tab at x 200, hiding saves 300 and moves the off tab to 200; the next
// section with an explanation puts it back at 300.
void vesk_Content_UI_updator::update_shuoming_tab(const Section_DBs& section) {
    if (!shuoming_btn || !off_btn) return;
    const bool has_explanation = !section.shuoming3.empty();
    if (!has_explanation && shuoming_btn->active_self()) {
        shuoming_btn->set_active(false);
        // Save before the move, or the off tab's own place would be lost.
        saved_off_position_ = off_btn->local_position();
        ugm.set_local_x(*off_btn, shuoming_btn->local_position().x);
        if (contentState == CONTENT_STATE::SHUOMING) {
            // The off tab now stands where the explanation was; what it shows goes with it.
            contentState = CONTENT_STATE::OFF;
            // display_step does not place the overlay, so a change of contentState made outside
            // choose has to do it too.
            set_overlay_for(contentState);
        }
    } else if (has_explanation && !shuoming_btn->active_self()) {
        shuoming_btn->set_active(true);
        off_btn->set_local_position(saved_off_position_);
    }
}

engine::Routine vesk_Content_UI_updator::IEnum_make_scroll_change(engine::ObjectRef panel,
                                                                  int section) {
    // Refreshes one panel after a section change, in steps with a frame between them: switch it
    // on, set the texts, fit and scroll, put it back. The panel is active throughout, also when
    // its tab is not chosen, so its root is moved aside meanwhile. The panel reference is taken by
    // value because a coroutine's reference parameter could dangle after the first co_await.
    if (!panel || !studyUIs) co_return;
    const bool was_shown = panel->active_self();
    engine::ObjectRef root = panel->find_child("root");
    panel->set_active(true);
    if (root) ugm.set_local_x(*root, kRefreshAsideX);
    co_await engine::next_frame();

    // Looked up only now, after the wait, in whatever list is held at this moment. If the index no
    // longer fits, the old texts stay.
    if (const Section_DBs* s = section_at(section)) {
        set_text_if_differs(studyUIs->label_word, s->shuoming1);
        set_text_if_differs(studyUIs->label_shuoming, s->shuoming3);
    }
    co_await engine::next_frame();

    // The bars are set both before and after the colliders change, so that they end at the top
    // whatever the new sizes do to them.
    set_scroll_top(studyUIs->scrollBar_word);
    set_scroll_top(studyUIs->scrollBar_shuoming);
    fix_collider_shuoming_danci(true);
    set_scroll_top(studyUIs->scrollBar_word);
    set_scroll_top(studyUIs->scrollBar_shuoming);
    co_await engine::next_frame();

    // Assumes that the root's resting x is 0; another x set in the scene would be lost at the
    // first section change.
    if (root) ugm.set_local_x(*root, 0.0f);
    // A panel that was shown goes off and on again; one that was hidden just goes off, which
    // undoes the activation above.
    if (panel) {
        panel->set_active(false);
        if (was_shown) panel->set_active(true);
    }
}

// ---- texts ----------------------------------------------------------------------------------

std::string vesk_Content_UI_updator::caption_of(const Section_DBs& section, CC_MODE mode) {
    // The blanked forms are optional. Half captions fall back to the full sentence, while captions
    // off falls back to blanks made from the sentence, so the full text does not appear in that
    // mode.
    switch (mode) {
        case CC_MODE::CC_ALL:
            return section.vidad;
        case CC_MODE::CC_HALF:
            return section.vidad_with_blank.value_or(section.vidad);
        case CC_MODE::CC_OFF:
            if (section.vidad_with_all_blank) return *section.vidad_with_all_blank;
            return Subtitle_processing::sentence_to_all_blank(section.vidad);
    }
    return section.vidad;
}

void vesk_Content_UI_updator::show_subtitle(int i) {
    const Section_DBs* s = section_at(i);
    if (s == nullptr || !studyUIs) return;
    // cc_mode is read on each pass, so a switch of caption mode shows without any further call.
    set_text_if_differs(studyUIs->label_subtitle, caption_of(*s, cc_mode));
}

// Fills the pronunciation grid, where cell k shows hanzis[k] and pinyins[k]. Cells whose character
// is empty after trimming are switched off and keep their old texts. The colours are worked out
// only on a pass that changed some text, as this runs again on each pass while the tab is open.
void vesk_Content_UI_updator::show_hanzi_and_fayins(int i) {
    const Section_DBs* s = section_at(i);
    if (s == nullptr || !studyUIs) return;
    bool changed = false;
    for (int k = 0; k < pronunciation_grid::kCellCount; ++k) {
        const engine::ObjectRef& cell = studyUIs->fayins[static_cast<std::size_t>(k)];
        if (!cell) continue;
        const auto index = static_cast<std::size_t>(k);
        const std::string_view hanzi = base::trim(s->hanzis[index]);
        if (hanzi.empty()) {
            set_active_if_differs(cell, false);
            continue;
        }
        set_active_if_differs(cell, true);
        auto* one = cell->get<vesk_oneFayin_manager>();
        if (one == nullptr) continue;
        const std::string pinyin(base::trim(s->pinyins[index]));
        if (one->label_hanzi && one->label_hanzi->text() != hanzi) {
            one->label_hanzi->set_text(std::string(hanzi));
            changed = true;
        }
        if (one->label_pinyin && one->label_pinyin->text() != pinyin) {
            one->label_pinyin->set_text(pinyin);
            changed = true;
        }
    }
    if (!changed) return;
    // A section without a blanked sentence has no blanks to colour.
    const std::string& blanked = s->vidad_with_blank ? *s->vidad_with_blank : std::string();
    base::log_debug(fmt::format("pronunciation colours of \"{}\"", blanked));
    const std::vector<widgets::Color32> colors = pronunciation_grid::character_colors(blanked);
    for (std::size_t k = 0; k < pronunciation_grid::kCellCount; ++k) {
        const engine::ObjectRef& cell = studyUIs->fayins[k];
        auto* one = cell ? cell->get<vesk_oneFayin_manager>() : nullptr;
        if (one == nullptr || !one->label_hanzi) continue;
        // The colour list may be shorter than the grid: with 12 colours, cells 0 to 11 take theirs
        // and the cells from 12 on get kCharacterColor.
        one->label_hanzi->set_color(
            (k < colors.size() ? colors[k] : pronunciation_grid::kCharacterColor).to_color());
    }
}

// shuoming2 feeds two labels: the overlay's here, on each pass whatever the tab, and label_fanyi
// in show_yisi only while the meaning tab is chosen.
void vesk_Content_UI_updator::show_yisi_onScreen(int i) {
    if (const Section_DBs* s = section_at(i); s != nullptr && studyUIs)
        set_text_if_differs(studyUIs->label_yisi_on_fayin, s->shuoming2);
}

void vesk_Content_UI_updator::show_word(int i) {
    if (const Section_DBs* s = section_at(i); s != nullptr && studyUIs)
        set_text_if_differs(studyUIs->label_word, s->shuoming1);
}

void vesk_Content_UI_updator::show_yisi(int i) {
    if (const Section_DBs* s = section_at(i); s != nullptr && studyUIs)
        set_text_if_differs(studyUIs->label_fanyi, s->shuoming2);
}

void vesk_Content_UI_updator::show_shuoming(int i) {
    if (const Section_DBs* s = section_at(i); s != nullptr && studyUIs)
        set_text_if_differs(studyUIs->label_shuoming, s->shuoming3);
}

// ---- panels and tabs ------------------------------------------------------------------------

void vesk_Content_UI_updator::set_content_on_off(bool fayin, bool word, bool yisi, bool shuoming) {
    if (!studyUIs) return;
    set_active_if_differs(studyUIs->tap_fayin, fayin);
    set_active_if_differs(studyUIs->tap_word, word);
    set_active_if_differs(studyUIs->tap_fanyi, yisi);
    set_active_if_differs(studyUIs->tap_shuoming, shuoming);
    // The button is switched on together with the pronunciation panel; leaving the tab does not
    // switch it off here.
    if (fayin) set_active_if_differs(studyUIs->btn_yisi_onFayin, true);
}

// Mind the parameter order: here yisi comes before word, while set_content_on_off takes word
// before yisi. The meaning tab is therefore (false, true, false, false, false) here but (false,
// false, true, false) there.
void vesk_Content_UI_updator::set_btns_yellow(bool fayin, bool yisi, bool word, bool shuoming,
                                              bool off) {
    const widgets::Color chosen = kTabChosenColor.to_color();
    const widgets::Color plain = kTabColor.to_color();
    const std::pair<const engine::Ref<widgets::Label>*, bool> tabs[] = {
        {&fayin_btn_label, fayin},       {&yisi_btn_label, yisi}, {&word_btn_label, word},
        {&shuoming_btn_label, shuoming}, {&off_btn_label, off},
    };
    for (const auto& [label, yes] : tabs) {
        if (!*label) continue;
        widgets::Label& l = **label;
        // A chosen label changes only from exactly the plain colour, while an unchosen one goes
        // back to plain from any other colour.
        if (yes && l.color() == plain) l.set_color(chosen);
        if (!yes && l.color() != plain) l.set_color(plain);
    }
}

// With reset false the reader's scroll position is left alone, which on_frame needs as it may fit
// while a text is being read; a section change passes true to start at the top.
void vesk_Content_UI_updator::fix_collider_shuoming_danci(bool reset) {
    if (!studyUIs) return;
    if (reset) {
        set_scroll_top(studyUIs->scrollBar_word);
        set_scroll_top(studyUIs->scrollBar_shuoming);
    }
    fit_collider(studyUIs->label_word);
    fit_collider(studyUIs->label_shuoming);
}

// The overlay is moved in or out of view, not switched off. It stays hidden on the meaning tab,
// whose own panel shows the same text, and when the tabs are off.
void vesk_Content_UI_updator::set_overlay_for(CONTENT_STATE state) {
    if (!yisi_on_screen_objs) return;
    const bool shown = state == STATE::FAYIN || state == STATE::WORD || state == STATE::SHUOMING;
    ugm.set_local_x(*yisi_on_screen_objs, shown ? kOverlayShownX : kOverlayHiddenX);
}

// Clicks and drags both go through here so that the state and the overlay change together. Panels
// and tab colours follow at the next display_step, which needs a valid section.
void vesk_Content_UI_updator::choose(CONTENT_STATE state) {
    contentState = state;
    set_overlay_for(state);
}

void vesk_Content_UI_updator::onClick_fayin() {
    choose(STATE::FAYIN);
}

void vesk_Content_UI_updator::onClick_yisi() {
    choose(STATE::YISI);
}

void vesk_Content_UI_updator::onClick_word() {
    choose(STATE::WORD);
}

void vesk_Content_UI_updator::onClick_shuoming() {
    choose(STATE::SHUOMING);
}

void vesk_Content_UI_updator::onClick_off() {
    choose(STATE::OFF);
}

bool vesk_Content_UI_updator::is_shuoming_tab_shown() const {
    return shuoming_btn && shuoming_btn->active_self();
}

// Steps through a ring: off, explanation, meaning, word, pronunciation and back to off. When the
// explanation tab is hidden, off goes straight to meaning.
void vesk_Content_UI_updator::drag_to_left() {
    const bool explanation = is_shuoming_tab_shown();
    switch (contentState) {
        case STATE::OFF:
            choose(explanation ? STATE::SHUOMING : STATE::YISI);
            break;
        case STATE::FAYIN:
            choose(STATE::OFF);
            break;
        case STATE::YISI:
            choose(STATE::WORD);
            break;
        case STATE::WORD:
            choose(STATE::FAYIN);
            break;
        case STATE::SHUOMING:
            choose(STATE::YISI);
            break;
    }
}

// The exact reverse of drag_to_left, so a drag each way ends on the tab it began with. A change to
// one ring must be made in the other as well.
void vesk_Content_UI_updator::drag_to_right() {
    const bool explanation = is_shuoming_tab_shown();
    switch (contentState) {
        case STATE::OFF:
            choose(STATE::FAYIN);
            break;
        case STATE::FAYIN:
            choose(STATE::WORD);
            break;
        case STATE::YISI:
            choose(explanation ? STATE::SHUOMING : STATE::OFF);
            break;
        case STATE::WORD:
            choose(STATE::YISI);
            break;
        case STATE::SHUOMING:
            choose(STATE::OFF);
            break;
    }
}
