/*
 * Runs the study of one clip. Commands mostly change wanted state, and a frame routine reads the
 * play position, works out the section and moves the video to match. Three indices divide the
 * work: the current section follows the position, the target is a move not yet arrived, and the
 * repeat section is the one being looped. is_calling_repeatSection marks a seek that has not
 * landed, which keeps the loop from seeking again every frame. Playing and pausing are expressed
 * through is_playing_vdo; no player is started or stopped directly here. Repeat, pause and the
 * arrows are refused until the player has started.
 */
#include "clips/vesk_ContentManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "clips/Error_report_manager.h"
#include "clips/SubFuncs_veskContentManager.h"
#include "clips/universe_vdo_time_manager.h"
#include "clips/vesk_Content_UI_updator.h"
#include "clips/vesk_ListDataSet.h"
#include "clips/vesk_StudyUIs.h"
#include "core/GET_CURRENT_OS.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/UrlOpener.h"

namespace {

using SubFuncs = SubFuncs_veskContentManager;

// The leading spaces set the words apart from the count in the section label, as in "3 / 12
// REPEATING".
constexpr const char* kRepeatingText = "    구간 반복 중";
constexpr const char* kRepeatingText_eng = "    REPEATING";
constexpr const char* kPushSentenceObject = "sentence_obj";
constexpr const char* kRepeatKey = "R";

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

// The link comes from the content list: only a web address goes to the system's opener.
bool is_web_link(std::string_view link) {
    const auto starts = [link](std::string_view scheme) {
        if (link.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

// These strings are the names by which messages find the methods, so a sender's text must match
// exactly, including the mixed capitals. A method left out of this list cannot be called by
// message.
vesk_ContentManager::vesk_ContentManager() {
    expose("OnClick_repeat", &vesk_ContentManager::onClick_repeat_message);
    expose("OnClick_pause", &vesk_ContentManager::onClick_pause_message);
    expose("onClick_go_left", &vesk_ContentManager::onClick_go_left);
    expose("onClick_go_right", &vesk_ContentManager::onClick_go_right);
    expose("onClick_cc", &vesk_ContentManager::onClick_cc);
    expose("onClick_vdo_speed", &vesk_ContentManager::onClick_vdo_speed);
    expose("onClick_yisi_on_fayin", &vesk_ContentManager::onClick_yisi_on_fayin);
    expose("onClick_change_txtSize", &vesk_ContentManager::onClick_change_txtSize);
    expose("onClick_saveWord_to_clipboard", &vesk_ContentManager::onClick_saveWord_to_clipboard);
    expose("onClick_show_currentWords", &vesk_ContentManager::onClick_show_currentWords);
    expose("onClick_show_wordNote_list", &vesk_ContentManager::onClick_show_wordNote_list);
    expose("onClick_youtube", &vesk_ContentManager::onClick_youtube);
    expose("show_msg_add_like", &vesk_ContentManager::show_msg_add_like);
    expose("show_msg_cancel_like", &vesk_ContentManager::show_msg_cancel_like);
    expose("player_url_ready", &vesk_ContentManager::player_url_ready);
    expose("player_started", &vesk_ContentManager::player_started);
    expose("player_start_ready", &vesk_ContentManager::player_start_ready);
}

// ---- set-up ---------------------------------------------------------------------------------

void vesk_ContentManager::on_create() {
    // Emptied first, so the template's sample text does not show outside the admin mode; there the
    // clip's file name takes its place if a clip is chosen.
    if (label_contentName_for_test) {
        label_contentName_for_test->set_text("");
        if (vesk_Statics::is_admin_mode_UI && vesk_Statics::toStudy_listDataSet)
            label_contentName_for_test->set_text(
                vesk_Statics::toStudy_listDataSet->common_fileName);
    }
    if (vesk_Statics::mute_for_bluehost && utube_player) utube_player->set_volume(0.0);
    if (label_section) label_section->set_text("");

    // Gathers the handles into one shared bundle and passes it to the display updater on the same
    // object. The bundle is moved away, so it must be complete, position included, before that
    // call.
    auto uis = std::make_shared<vesk_StudyUIs>();
    uis->label_subtitle = label_subtitle;
    uis->tap_fayin = fayinTap;
    uis->tap_word = wordTap;
    uis->tap_fanyi = yisiTap;
    uis->tap_shuoming = shuomingTap;
    uis->btn_yisi_onFayin = btn_yisi_onFayin;
    uis->yisi_on_fayin_obj = yisi_on_fayinOBj;
    uis->label_yisi_on_fayin = label_yisi_on_fayin;
    uis->label_word = label_word;
    uis->label_fanyi = label_yisi;
    uis->label_shuoming = label_shuoming;
    uis->scrollBar_word = scrollBar_word;
    uis->scrollBar_shuoming = scrollBar_shuoming;
    uis->set_fayin_position(fayin_prefab.get(), false);
    if (auto* updator = object().get<vesk_Content_UI_updator>())
        updator->initialized(std::move(uis));
    else
        base::log_warning("clip player: no display updater beside the controller");

    // Hidden until player_started() reports the first start.
    if (btn_vdo_speed) btn_vdo_speed->set_active(false);
}

// Starts the routines that keep the player going. Both early exits leave before any of them
// starts, so without a clip or without the companion there is no section tracking and no start
// watch.
void vesk_ContentManager::on_start() {
    if (is_out_of_service) {
        base::log_info("clip player: nothing to play");
        return;
    }
    subFuncs_ = object().get<SubFuncs_veskContentManager>();
    if (subFuncs_ == nullptr) {
        base::log_error("clip player: no companion on the controller's object");
        return;
    }
    start_routine(IEnum_update());
    start_routine(IEnum_vdo_error_check(kStartWatchSeconds));
    // These run on the companion, not on this object, so their lifetime follows the companion.
    subFuncs_->start_routine(subFuncs_->IEnum_operate_play_paue());
    SubFuncs::get_initial_yisi_on_fayin_state(*this);
    subFuncs_->start_routine(subFuncs_->IEnum_initialize_txtSize());
    start_routine(IEnum_start_repeat_at_first());
}

void vesk_ContentManager::on_frame() {
    if (is_out_of_service) return;
    if (listens_to_repeat_key && engine().input().key_down(kRepeatKey)) OnClick_repeat();
}

// Acts only when focus is lost and the player is really playing; coming back does not resume the
// video here.
void vesk_ContentManager::on_application_focus(bool focused) {
    base::log_debug(fmt::format("focus: {}", focused));
    if (focused) return;
    const video::VideoPlayer* player = universe_vdo_time_manager::player(*this);
    if (player != nullptr && player->is_playing()) is_playing_vdo = !is_playing_vdo;
}

// ---- the main loop --------------------------------------------------------------------------

int vesk_ContentManager::clamp_section(int index) const {
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With five
    // sections, -3 becomes 0 and 9 becomes 4.
    if (!has_sections()) return kNoSection;
    return std::clamp(index, 0, section_count() - 1);
}

std::string vesk_ContentManager::section_label_text() const {
    // Indices count from 0 and the label from 1: repeat index 2 of 12 reads "3 / 12" plus the
    // repeating text. While repeating, the looped section is shown even if the position is
    // elsewhere.
    const int n = section_count();
    if (movie_repeat_state == MOVIE_REPEAT_STATE::REPEAT_SECTION)
        return fmt::format("{} / {}{}", repeat_section_index + 1, n,
                           english() ? kRepeatingText_eng : kRepeatingText);
    return fmt::format("{} / {}", current_section_index + 1, n);
}

void vesk_ContentManager::set_label(const std::string& text) {
    // Called from the frame loop, so the label is touched only when its text really changes.
    if (label_section && label_section->text() != text) label_section->set_text(text);
}

// Takes one reading of the position and updates the current section, the target and the label from
// it. The section list must exist, as it is used unchecked; the main loop makes sure of that.
double vesk_ContentManager::track() {
    const double t = universe_vdo_time_manager::get_vdo_time(*this);
    currnet_vdo_time = t;
    const int c = SubFuncs::areWe_in_anySection(*sectionDBs, t);
    current_section_index = c;
    // A target ends when the video reaches its section. Until then it overrides the measured
    // section: with the video still in 3 and a target of 4, the label already counts 4 as current
    // and does not jump back. Before the first start a target is kept even if the sections agree.
    if (is_movie_prepared && c == target_section_index)
        target_section_index = kNoSection;
    else if (target_section_index != kNoSection)
        current_section_index = target_section_index;
    set_label(section_label_text());
    return t;
}

// The main loop, one pass per frame. Outside repeat mode it only tracks and restarts the clip
// after its last section; in repeat mode it lets a pending seek settle and then runs the repeat
// step.
engine::Routine vesk_ContentManager::IEnum_update() {
    while (!has_sections())
        co_await engine::next_frame();
    set_label(fmt::format("1 / {}", section_count()));
    co_await engine::next_frame();
    for (;;) {
        // The study scene may hand over new sections at any time; they are kept for the step.
        const std::shared_ptr<const Sections> sections = sectionDBs;
        if (!sections || sections->empty()) {
            co_await engine::next_frame();
            continue;
        }
        // Must be read before track(), which overwrites the stored position.
        const double previous = currnet_vdo_time;
        const double tracked = track();
        if (movie_repeat_state == MOVIE_REPEAT_STATE::CAN_CALL) {
            // A pending seek of the repeat mode has no meaning once the mode is off; left set, it
            // would block the first step of the next repeat.
            is_calling_repeatSection = false;
            if (SubFuncs::is_out_of_end_of_sections(*sections, tracked)) {
                // The old target is dropped, otherwise it would go on overriding the section after
                // the jump to the start. The wait then holds back the next end test for a while,
                // so the jump is not repeated each frame.
                target_section_index = kNoSection;
                base::log_debug("go to section 0 !!");
                SubFuncs::goto_section0(*this);
                co_await engine::wait_real_seconds(kLoopWaitSeconds);
            }
            co_await engine::next_frame();
            continue;
        }
        // A new list may be shorter than the old one: index 7 becomes 4 when only five sections
        // are left.
        repeat_section_index = clamp_section(repeat_section_index);
        const Section_DBs& s = (*sections)[static_cast<std::size_t>(repeat_section_index)];
        const double t = universe_vdo_time_manager::get_vdo_time(*this);
        if (s.timeA <= t && t <= s.timeB && is_calling_repeatSection) {
            // Settle: the seek has landed once the position moves inside the section between two
            // frames (positions change only between frames here).
            if (t != previous) {
                is_calling_repeatSection = false;
                co_await engine::next_frame();
            }
        }
        // Awaited, so this loop stands still during the step's silent gap and track() does not run
        // in that time.
        co_await IEnum_repeat_step(t);
        co_await engine::next_frame();
    }
}

// Decides by where the position lies. For a section from 10 to 14 seconds, 8 seeks to the section,
// 12 does nothing, and 14.2 goes back to the start, with a short lead-in. While an earlier seek is
// pending it does nothing at all.
engine::Routine vesk_ContentManager::IEnum_repeat_step(double t) {
    if (is_calling_repeatSection || !has_sections()) co_return;
    const int index = clamp_section(repeat_section_index);
    const Section_DBs& s = (*sectionDBs)[static_cast<std::size_t>(index)];
    // A position of exactly 0 starts no seek, since that is also what a missing player reads.
    if (0.0 < t && t < s.timeA) {
        SubFuncs::goto_sectionX(*this, index);
        is_calling_repeatSection = true;
        co_return;
    }
    if (t <= s.timeB) co_return;
    ++refresh_time;
    base::log_debug(fmt::format("section loop {}", refresh_time));
    // Assets no longer in use are released once every so many loops, not on each one; a learner
    // can stay on one section for a long time.
    if (refresh_time >= kLoopsPerAssetRelease) {
        refresh_time = 0;
        engine().release_unreferenced_assets();
    }
    // The lead-in starts a little before the section, but not before the clip: a section that
    // begins at 0 stays at 0.
    SubFuncs::goto_timeX(*this, std::max(s.timeA - kLeadInSeconds, 0.0));
    // The gap belongs to a plain repeat. When a move to another section is under way, or the clip
    // was opened from a pushed sentence, it is skipped and the seek is just marked as pending.
    if (target_section_index == kNoSection && !is_comeFrom_pushSentence)
        co_await IEnum_keep_noise();
    else
        is_calling_repeatSection = true;
}

// Holds the video still for waitGap seconds between two rounds. Pause and the arrows are ignored
// meanwhile, but a section set through set_repeatSection_mannually() ends the wait early.
engine::Routine vesk_ContentManager::IEnum_keep_noise() {
    is_keeping_noise = true;
    targeting_repeat_section_index = repeat_section_index;
    // The pause puts back the play state it found, so a paused video stays paused.
    const bool was_playing = is_playing_vdo;
    is_playing_vdo = false;
    waitedTime = 0.0;
    for (;;) {
        co_await engine::next_frame();
        // Unscaled time, so a changed game speed does not stretch the gap. The small tolerance
        // below lets a sum of frame times that falls just short by rounding still count as
        // complete.
        waitedTime += engine().time().unscaled_delta();
        const bool moved = repeat_section_index != targeting_repeat_section_index;
        const bool other_target = target_section_index != kNoSection &&
                                  target_section_index != targeting_repeat_section_index;
        if (waitedTime + engine::kTimeEpsilon >= waitGap || moved || other_target) break;
    }
    // The play state returns one frame before the flag is cleared, so a pause command cannot come
    // in between. Only then is the seek marked as pending, for the main loop to settle.
    is_playing_vdo = was_playing;
    co_await engine::next_frame();
    is_keeping_noise = false;
    is_calling_repeatSection = true;
}

// ---- commands -------------------------------------------------------------------------------

bool vesk_ContentManager::refuse_while_loading() {
    // Returning true tells the caller to stop, and the loading message is then already on screen.
    if (is_movie_prepared) return false;
    SubFuncs::show_msgObj(*this, SubFuncs::SHOW_MSG_TYPE::IS_LOADING);
    return true;
}

void vesk_ContentManager::OnClick_repeat() {
    OnClick_repeat(kNoSection);
}

// A switch: while repeating, a call turns the repeat off and ignores its argument. Otherwise it
// chooses a section and turns the mode on without seeking; the main loop brings the video there.
void vesk_ContentManager::OnClick_repeat(int in_targetSection) {
    if (refuse_while_loading()) return;
    if (movie_repeat_state == MOVIE_REPEAT_STATE::REPEAT_SECTION) {
        is_calling_repeatSection = false;
        movie_repeat_state = MOVIE_REPEAT_STATE::CAN_CALL;
        show_effect(EFFECT::RELEASE_REPEAT);
        SubFuncs::cancel_ani(*this);
        if (repeat_mark_onScreen) ObjectHelper::set_local_x(*repeat_mark_onScreen, kMarkHiddenX);
        return;
    }
    int section = current_section_index;
    // Between two sections there is no current one, so the closest to the play position is taken.
    // A section asked for by the caller still wins over it, and the first section is the last
    // resort.
    if (section == kNoSection && has_sections()) {
        section = SubFuncs::get_closet_section(*sectionDBs, current_section_index,
                                               universe_vdo_time_manager::get_vdo_time(*this));
        current_section_index = section;
    }
    if (in_targetSection != kNoSection) section = clamp_section(in_targetSection);
    if (section == kNoSection) section = clamp_section(0);
    // Only possible when there are no sections at all, since clamping finds one otherwise.
    if (section == kNoSection) {
        base::log_warning("clip player: no section to repeat");
        return;
    }
    movie_repeat_state = MOVIE_REPEAT_STATE::REPEAT_SECTION;
    repeat_section_index = section;
    show_effect(EFFECT::REPEAT);
    SubFuncs::rotate_ani(*this);
    if (repeat_mark_onScreen)
        ObjectHelper::set_local_x(*repeat_mark_onScreen, english() ? kMarkShownX_eng : kMarkShownX);
}

void vesk_ContentManager::OnClick_pause(engine::GameObject* /*btnObj*/) {
    if (refuse_while_loading()) return;
    // The end of the gap writes back the play state saved at its start, which would undo a press
    // made now.
    if (is_keeping_noise) return;
    const video::VideoPlayer* player = universe_vdo_time_manager::player(*this);
    // Chosen before the state is switched, so a playing video shows the pause effect.
    show_effect(player != nullptr && player->is_playing() ? EFFECT::PAUSE : EFFECT::RESUME);
    if (subFuncs_ != nullptr)
        subFuncs_->operate_pause();
    else
        is_playing_vdo = !is_playing_vdo;
}

void vesk_ContentManager::make_it_paused(engine::GameObject* /*play_pause_btn_obj*/) {
    const video::VideoPlayer* player = universe_vdo_time_manager::player(*this);
    // Can only pause, not resume, and shows no effect, so calling it twice does no harm.
    if (is_movie_prepared && player != nullptr && player->is_playing()) is_playing_vdo = false;
}

void vesk_ContentManager::onClick_go_left() {
    if (is_keeping_noise) return;
    if (refuse_while_loading()) return;
    // Searches from the real position on every press, even when a move is still pending.
    target_section_index =
        SubFuncs::search_left_section(*this, universe_vdo_time_manager::get_vdo_time(*this));
    move_to_target(EFFECT::GO_LEFT, EFFECT::NO_LEFT);
}

void vesk_ContentManager::onClick_go_right() {
    if (is_keeping_noise) return;
    if (refuse_while_loading()) return;
    // track() copies a pending target into the current section, so the stepping branch serves
    // presses that come before it has run again: from section 3 with target 4, a second press
    // makes it 5. On the last section the target stays as it is.
    if (target_section_index == kNoSection || target_section_index == current_section_index) {
        target_section_index =
            SubFuncs::search_right_section(*this, universe_vdo_time_manager::get_vdo_time(*this));
    } else if (target_section_index < section_count() - 1) {
        // A move is still on its way: this one steps on from it.
        ++target_section_index;
    }
    move_to_target(EFFECT::GO_RIGHT, EFFECT::NO_RIGHT);
}

// Common end of both arrows, called with the target already set. Without a target it shows the
// "none" effect and leaves the repeat state untouched.
void vesk_ContentManager::move_to_target(EFFECT go, EFFECT none) {
    if (target_section_index == kNoSection) {
        show_effect(none);
        return;
    }
    show_effect(go, current_section_index, target_section_index);
    if (movie_repeat_state == MOVIE_REPEAT_STATE::REPEAT_SECTION) {
        // The main loop brings the video to the new repeat section.
        repeat_section_index = target_section_index;
    } else {
        base::log_debug(fmt::format("{} -> {}", current_section_index, target_section_index));
        SubFuncs::goto_sectionX(*this, target_section_index);
    }
    // Lets the next repeat step act at once. Going left, the position lies past the new section's
    // end, so the step takes its loop branch, where the pending target skips the gap.
    is_calling_repeatSection = false;
}

void vesk_ContentManager::onClick_cc() {
    auto* updator = object().get<vesk_Content_UI_updator>();
    if (updator == nullptr) {
        base::log_warning("clip player: no display updater for the caption mode");
        return;
    }
    using CC = vesk_Content_UI_updator::CC_MODE;
    // The order is all, off, half and back to all. The mode is stored in the updater, so nothing
    // is changed without one.
    switch (updator->cc_mode) {
        case CC::CC_ALL:
            updator->cc_mode = CC::CC_OFF;
            show_effect(EFFECT::CC_OFF);
            break;
        case CC::CC_OFF:
            updator->cc_mode = CC::CC_HALF;
            show_effect(EFFECT::CC_HALF);
            break;
        case CC::CC_HALF:
            updator->cc_mode = CC::CC_ALL;
            show_effect(EFFECT::CC_ALL);
            break;
    }
}

// The speed state changes even with no player or button; each of those is updated only if present.
void vesk_ContentManager::onClick_vdo_speed() {
    const bool to_slow = vdo_speed == VDO_SPEED::S1;
    vdo_speed = to_slow ? VDO_SPEED::S0_7 : VDO_SPEED::S1;
    if (video::VideoPlayer* player = universe_vdo_time_manager::player(*this))
        player->set_speed(to_slow ? kSlowSpeed : kNormalSpeed);
    if (!btn_vdo_speed) return;
    if (engine::GameObject* label = btn_vdo_speed->find_child("Label"))
        if (auto* text = label->get<widgets::Label>()) text->set_text(to_slow ? "X 0.7" : "X 1");
}

void vesk_ContentManager::onClick_yisi_on_fayin() {
    SubFuncs::change_yisiMODE_on_screen(*this);
}

void vesk_ContentManager::onClick_change_txtSize() {
    SubFuncs::change_txtSize(*this);
}

void vesk_ContentManager::onClick_saveWord_to_clipboard() {
    SubFuncs::save_word_to_clipboard(*this);
}

void vesk_ContentManager::onClick_show_currentWords() {
    SubFuncs::operate_show_currentWords_list(*this);
}

void vesk_ContentManager::onClick_show_wordNote_list() {
    SubFuncs::operate_show_wordNote_list(*this);
}

void vesk_ContentManager::onClick_youtube() {
    const auto& record = vesk_Statics::toStudy_listDataSet;
    // The link is opened only after two checks: a clip is chosen, and its link is a web address.
    if (!record) {
        base::log_warning("clip player: no clip to open on the video platform");
        return;
    }
    if (!is_web_link(record->youtbe_url)) {
        base::log_warning("clip player: the clip's link is not a web address; nothing opens");
        return;
    }
    engine().local<services::UrlOpener>().open(record->youtbe_url, "the clip's video page");
}

void vesk_ContentManager::show_msg_add_like() {
    SubFuncs::show_msgObj(*this, SubFuncs::SHOW_MSG_TYPE::ADD_LIKE);
}

void vesk_ContentManager::show_msg_cancel_like() {
    SubFuncs::show_msgObj(*this, SubFuncs::SHOW_MSG_TYPE::CANCEL_LIKE);
}

void vesk_ContentManager::show_effect(EFFECT effect, int section_now, int section_target) {
    SubFuncs::operate_show_effect(*this, effect, section_now, section_target);
}

// ---- events ---------------------------------------------------------------------------------

void vesk_ContentManager::player_url_ready() {
    base::log_debug("clip player: the video link is resolved");
}

// May be reported more than once. The first report unlocks the commands and shows the speed
// button; later ones only hide the loading sign and pass on to the guarded first seek.
void vesk_ContentManager::player_started() {
    is_vdo_started = true;
    if (loadingObj) loadingObj->set_active(false);
    if (!is_movie_prepared) {
        is_movie_prepared = true;
        if (btn_vdo_speed) btn_vdo_speed->set_active(true);
    }
    player_start_ready();
}

void vesk_ContentManager::player_start_ready() {
    is_vdo_started = true;
    // Either the first seek is done or a routine is already waiting to do it; without this check,
    // repeated events would send a playing video back to the start.
    if (is_call_start_timeA || is_waiting_for_sections_) return;
    if (has_sections()) {
        start_first_seek();
        return;
    }
    // The player can be faster than the study scene: the first seek waits for the sections.
    is_waiting_for_sections_ = true;
    start_routine(IEnum_start_when_sections_come());
}

void vesk_ContentManager::start_first_seek() {
    SubFuncs::goto_section0(*this);
    is_call_start_timeA = true;
}

engine::Routine vesk_ContentManager::IEnum_start_when_sections_come() {
    co_await engine::wait_until([this] { return has_sections(); });
    is_waiting_for_sections_ = false;
    // Tested again after the wait, since the seek may have been made in the meantime.
    if (!is_call_start_timeA) start_first_seek();
}

// Sets the current and the repeat section together, so label and loop agree. It does not seek; in
// repeat mode the main loop does that.
void vesk_ContentManager::set_repeatSection_mannually(int index) {
    const int section = clamp_section(index);
    if (section == kNoSection) {
        base::log_warning("clip player: a section was set before the sections came");
        return;
    }
    if (section != index)
        base::log_warning(fmt::format("clip player: section {} kept to {}", index, section));
    current_section_index = section;
    repeat_section_index = section;
}

std::string vesk_ContentManager::get_full_vidadText_of_thisSection() const {
    // Goes by the repeat section, not the current one, and that index is kept after repeating is
    // switched off. The clamp guards against a list that has become shorter.
    if (repeat_section_index == kNoSection || !has_sections()) return kNoSectionText;
    return (*sectionDBs)[static_cast<std::size_t>(clamp_section(repeat_section_index))].vidad;
}

std::string vesk_ContentManager::get_mean() const {
    if (repeat_section_index == kNoSection || !has_sections()) return kNoSectionText;
    return (*sectionDBs)[static_cast<std::size_t>(clamp_section(repeat_section_index))].shuoming2;
}

// ---- routines of their own ------------------------------------------------------------------

engine::Routine vesk_ContentManager::IEnum_start_repeat_at_first() {
    // In the admin mode off Android the repeat is not turned on, but it is marked as started.
    if (vesk_Statics::is_admin_mode_UI && !GET_CURRENT_OS::is_this_android()) {
        is_started_repeating_at_first = true;
        co_return;
    }
    for (;;) {
        co_await engine::next_frame();
        // Looked for on every round, since the object may appear later. A pushed sentence ends the
        // routine without starting the repeat or marking it.
        if (engine().find(kPushSentenceObject) != nullptr) {
            co_await engine::next_frame();
            co_return;
        }
        co_await engine::wait_seconds(kFirstRepeatPollSeconds);
        co_await engine::next_frame();
        // Measured on the play position, not on elapsed time, so a clip that is slow to load is
        // not set to repeat too early.
        if (universe_vdo_time_manager::get_vdo_time(*this) > kFirstRepeatAfterSeconds) {
            co_await engine::next_frame();
            OnClick_repeat();
            is_started_repeating_at_first = true;
            co_return;
        }
    }
}

engine::Routine vesk_ContentManager::IEnum_vdo_error_check(double seconds) {
    if (vesk_Statics::is_youtube_maker_mode) co_return;
    // Real time, so the watch runs at the same pace whatever the game speed.
    co_await engine::wait_real_seconds(seconds);
    engine::Ref<OneBtn_popupManager> popup = OneBtn_popupManager::find_in(engine());
    co_await engine::next_frame();
    // A video that started within the time limit ends the watch before anything is reported or
    // shown.
    if (is_vdo_started) co_return;
    report_error();
    if (popup)
        popup->show_and_restart(english() ? kNotStartedText_eng : kNotStartedText, kPopupFontSize,
                                kPopupScale);
    else
        base::log_warning("clip player: no popup to say that the video did not start");
    // The message stays until the video starts after all. The popup is tested again afterwards
    // because its handle may have become empty during the wait.
    co_await engine::wait_until([this] { return is_vdo_started; });
    if (popup) popup->unshow();
}

void vesk_ContentManager::report_error() {
    const auto& record = vesk_Statics::toStudy_listDataSet;
    // A report needs both the template and the clip's name; without either, only the log notes the
    // failure.
    if (error_report_obj_prefab.empty() || !record) {
        base::log_warning("clip player: the clip that did not start cannot be reported");
        return;
    }
    engine::GameObject& reporter =
        ObjectHelper::create_obj(error_report_obj_prefab, nullptr, error_report_obj_prefab.name);
    if (auto* manager = reporter.get<Error_report_manager>())
        manager->operate_report(record->common_fileName);
    else
        base::log_warning("clip player: the report template has no reporter");
}
