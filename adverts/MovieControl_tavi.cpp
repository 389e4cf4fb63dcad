/*
 * Runs section-based playback from a small shared state: the play flag, the repeat state with its
 * time window, and the current and closest section. Button handlers change that state and command
 * the player at once, while a polling loop reads the player's position, refreshes the section
 * indices during playback and sends a repeating video back to the start of its window. The start
 * routine launches the loop and may then open a notified section. Jumps and repeat seeks carry
 * separate time stamps, so neither holds the other back.
 */
#include "adverts/MovieControl_tavi.h"

#include <algorithm>

#include "adverts/Control_showing_manager.h"
#include "adverts/DetailFuncs_Study.h"
#include "adverts/MovieControl_detailFuncs.h"
#include "adverts/SceneManager_study.h"
#include "core/Pelto_Statics.h"
#include "core/Warning_showing_manager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Sprite.h"

namespace {

using Toast = Control_showing_manager::ANI_MODE;

// Writes only when the value differs, because show_repeat_look() calls this on every pass of the
// update loop. A null object, or one without a widget, is skipped.
void set_alpha(engine::GameObject* object, float alpha) {
    if (object == nullptr) return;
    if (auto* widget = object->get<widgets::Widget>();
        widget != nullptr && widget->alpha() != alpha)
        widget->set_alpha(alpha);
}

}  // namespace

// The strings are the names by which buttons reach these handlers, so a renamed method has to keep
// its old string for existing scenes to work.
MovieControl_tavi::MovieControl_tavi() {
    expose("OnClick_pause", &MovieControl_tavi::OnClick_pause);
    expose("onClick_repeat", &MovieControl_tavi::onClick_repeat);
    expose("onClick_hiden_repeat", &MovieControl_tavi::onClick_hiden_repeat);
    expose("onPress_left", &MovieControl_tavi::onPress_left);
    expose("onPress_right", &MovieControl_tavi::onPress_right);
    expose("onRelease_left", &MovieControl_tavi::onRelease_left);
    expose("onRelease_right", &MovieControl_tavi::onRelease_right);
    expose("onClick_left", &MovieControl_tavi::onClick_left);
    expose("onClick_right", &MovieControl_tavi::onClick_right);
}

// Points into the scene manager's own vector instead of copying it. Callers test for null and
// fetch it anew at each use.
const std::vector<Section_DBs>* MovieControl_tavi::sections() const {
    return sceneManager ? &sceneManager->secionDBs : nullptr;
}

// Returned as int so that valid() can compare it with indices that use -1 for no section.
int MovieControl_tavi::section_count() const {
    const auto* all = sections();
    return all == nullptr ? 0 : static_cast<int>(all->size());
}

double MovieControl_tavi::now() const {
    return engine().time().real_time();
}

// With no stamp the guard is open, so a first jump or re-seek is not held back. The inclusive form
// adds a small tolerance, so a gap that rounding leaves a hair under the limit still counts. The
// strict form needs more than the limit: a gap of exactly 1200 ms refuses a jump.
bool MovieControl_tavi::passed(const std::optional<double>& since, double ms,
                               bool inclusive) const {
    if (!since) return true;
    const double gap = (now() - *since) * 1000.0;
    return inclusive ? gap + engine::kTimeEpsilon >= ms : gap > ms;
}

void MovieControl_tavi::on_create() {
    // Taken before the first frame: a press may come in the frame the scene starts.
    movieControl_detailFuncs = object().get<MovieControl_detailFuncs>();
}

void MovieControl_tavi::on_start() {
    start_routine(IEnum_start());
}

void MovieControl_tavi::on_frame() {
    // The key takes the button's path, so it is counted in the analytics as a repeat click too.
    if (engine().input().take_key_down(kRepeatKey)) onClick_repeat();
}

engine::Routine MovieControl_tavi::IEnum_start() {
    ini_last_repeatTime();
    ini_last_leftRight_Time();
    // Set before the update loop starts, so that its first pass already works out the section
    // indices, which it does only during playback.
    is_playing = true;
    start_routine(IEnum_update());
    co_await engine::next_frame();

    const int k = Pelto_Statics::target_section_from_pushNoti;
    if (k == -1) co_return;
    // Read once: a later visit starts at the beginning.
    Pelto_Statics::target_section_from_pushNoti = -1;
    // The notified number has been cleared by now, so a visit that did not come from a
    // notification drops it for good.
    if (!sceneManager || !sceneManager->came_from_push() || section_count() == 0) co_return;
    co_await engine::wait_seconds(kNotifiedDelaySeconds);
    // The notified number counts from 1 and the array from 0. With 5 sections, 9 is clamped to 5
    // and searched as index 4, while 0 is raised to 1 and searched as index 0.
    const int target =
        DetailFuncs_Study::search_targetSection(*sections(), std::clamp(k, 1, section_count()) - 1);
    // The player takes seeks once it has loaded; one that fails never will.
    co_await engine::wait_until([this] {
        if (!movieCtrl) return true;
        const video::FileState state = movieCtrl->file_state();
        return state != video::FileState::not_ready;
    });
    // The wait also ends when the player is gone or its file has failed, so both the reference and
    // the result of the seek are tested before any state changes.
    if (!movieCtrl || !goto_targetSection(target)) co_return;
    current_sectionIndex = target;
    // onClick_repeat() is a toggle, so it is called only while repeat is off; it then picks the
    // index stored just above. If the user has already started a repeat, calling it would stop
    // that, so only the window is moved to the target.
    if (repeatState == REPEAT_STATE::CAN_CALL)
        onClick_repeat();
    else
        set_currentIndex_timeAB(target);
}

engine::Routine MovieControl_tavi::IEnum_update() {
    for (;;) {
        update_once();
        co_await engine::wait_seconds(kUpdateSeconds);
    }
}

void MovieControl_tavi::update_once() {
    if (sceneManager && sceneManager->btnPlay) {
        // The button offers the opposite of the current state: the pause sprite while playing, the
        // playing sprite while paused. Only these two names are swapped, so a sprite with another
        // name is left alone.
        widgets::Sprite& play = *sceneManager->btnPlay;
        if (is_playing && play.sprite_name() == kPlayingSprite)
            play.set_sprite_name(kPauseSprite);
        else if (!is_playing && play.sprite_name() == kPauseSprite)
            play.set_sprite_name(kPlayingSprite);
    }
    if (!movieCtrl) return;
    const float pos = DetailFuncs_Study::position_of(*movieCtrl);
    // Both indices stay frozen during a pause, which lets paused taps step from the stored index:
    // from 2, two accepted taps on next lead to 3 and then 4.
    if (is_playing) {
        current_sectionIndex = DetailFuncs_Study::areWe_in_anySection(sections(), pos);
        closest_sectionIndex = DetailFuncs_Study::get_section_closest_timeA(sections(), pos);
    }
    if (repeatState == REPEAT_STATE::REPEAT_SECTION) {
        // A video that ended inside the window (a last section reaching its end) has left it.
        const bool ended = movieCtrl->file_state() == video::FileState::ended;
        // With a window of 10.0 to 14.5 s, a position of 14.6 sends the player back to 10000 ms.
        // The time guard keeps a position that has not moved back yet from causing another seek at
        // each 0.05 s pass. Positions equal to either bound count as inside.
        if ((pos < repeat_timeA || pos > repeat_timeB || ended) &&
            passed(lastRepeat_Time, kRepeatGuardMs, true)) {
            const auto start = static_cast<std::int64_t>(repeat_timeA * 1000.0f);
            // A seek the player does not take yet is tried again at the next pass.
            if (DetailFuncs_Study::seek_from_any_state(*movieCtrl, start, is_playing))
                lastRepeat_Time = now();
        }
    } else {
        // Dropping the stamp while repeat is off lets the next repeat make its first re-seek
        // without waiting for an earlier one's guard.
        ini_last_repeatTime();
    }
    show_repeat_look();
}

// Applied on each pass instead of at the toggle, so the look follows repeatState whichever path
// changed it. The button stays opaque and only the marks are hidden outside a repeat.
void MovieControl_tavi::show_repeat_look() {
    if (!sceneManager) return;
    engine::GameObject* button = sceneManager->btnRepeat.get();
    engine::GameObject* marks = sceneManager->repeat_marks.get();
    set_alpha(button, 1.0f);
    const bool repeating = repeatState == REPEAT_STATE::REPEAT_SECTION;
    set_alpha(marks, repeating ? 1.0f : 0.0f);
    DetailFuncs_Study* funcs = detailFuncs.get();
    if (funcs == nullptr) return;
    // rotate_ani() and cancel_ani() are called again for the same objects at each pass, so both
    // have to tolerate repeated calls.
    for (engine::GameObject* spun : {button, marks}) {
        if (spun == nullptr) continue;
        if (repeating)
            funcs->rotate_ani(*spun);
        else
            funcs->cancel_ani(*spun);
    }
}

// Toggles on the user's play state, not on the player's, because a hold may have paused the player
// meanwhile. Without a player the flag stays as it is. The button's sprite follows at the next
// update pass.
void MovieControl_tavi::OnClick_pause() {
    if (!movieCtrl) return;
    if (is_playing) {
        movieCtrl->pause();
        is_playing = false;
        if (control_showingManager) control_showingManager->show_paused();
    } else {
        movieCtrl->play();
        is_playing = true;
        if (control_showingManager) control_showingManager->show_playing();
    }
}

void MovieControl_tavi::onClick_repeat() {
    analytics.click_repeat();
    repeat_operation();
}

// Differs from onClick_repeat() only in the analytics event.
void MovieControl_tavi::onClick_hiden_repeat() {
    analytics.click_repeat_hiden();
    repeat_operation();
}

// Toggles the repeat. Switching it off does not seek, so playback continues from where it stands;
// the old window times remain but are not read while repeat is off.
void MovieControl_tavi::repeat_operation() {
    if (repeatState == REPEAT_STATE::REPEAT_SECTION) {
        repeatState = REPEAT_STATE::CAN_CALL;
        repeat_sectionIndex = -1;
        if (control_showingManager && sceneManager)
            control_showingManager->show_repeat_stop(*sceneManager, repeat_sectionIndex);
        return;
    }
    // An index of -1 means that the position lies in no section, and the closest one stands in:
    // with current -1 and closest 3, section 3 is repeated.
    const int index = current_sectionIndex != -1 ? current_sectionIndex : closest_sectionIndex;
    // Past the start of the last section and in none of them there is nothing to repeat.
    if (!valid(index)) return;
    current_sectionIndex = index;
    const Section_DBs& section = (*sections())[static_cast<std::size_t>(index)];
    repeatState = REPEAT_STATE::REPEAT_SECTION;
    repeat_timeA = section.timeA;
    repeat_timeB = section.timeB;
    repeat_sectionIndex = index;
    // Section times are seconds and the player takes milliseconds, so 12.5 becomes 12500. No stamp
    // is set here, so update_once() may seek again at its next pass if the position is still
    // outside the window.
    if (movieCtrl)
        DetailFuncs_Study::seek_from_any_state(
            *movieCtrl, static_cast<std::int64_t>(section.timeA * 1000.0f), is_playing);
    if (control_showingManager && sceneManager)
        control_showingManager->show_repeat(*sceneManager, index);
}

bool MovieControl_tavi::goto_targetSection(int index) {
    if (!valid(index) || !movieCtrl) return false;
    return DetailFuncs_Study::goto_targetSection(
        is_playing, (*sections())[static_cast<std::size_t>(index)], *movieCtrl);
}

// Leaves repeatState alone. During a repeat this moves the loop to the new section; otherwise the
// window is stored without effect.
void MovieControl_tavi::set_currentIndex_timeAB(int index) {
    if (!valid(index)) return;
    const Section_DBs& section = (*sections())[static_cast<std::size_t>(index)];
    repeat_sectionIndex = index;
    current_sectionIndex = index;
    repeat_timeA = section.timeA;
    repeat_timeB = section.timeB;
}

// The press flag is cleared before the answer is given, so a refused tap ends the press as well.
// Without a hold component, taps are always allowed.
bool MovieControl_tavi::tap_allowed() {
    MovieControl_detailFuncs* hold = movieControl_detailFuncs.get();
    if (hold == nullptr) return true;
    hold->is_pressing_btn = false;
    return !hold->is_triggered;
}

// A click that belongs to a scrub is dropped before it reaches the analytics. During playback the
// target is searched from the player's position, in a pause it is the stored index minus one; at
// index 0 that gives -1 and nothing happens.
void MovieControl_tavi::onClick_left() {
    if (!tap_allowed()) return;
    analytics.click_previous_section();
    const int target = is_playing && movieCtrl
                           ? DetailFuncs_Study::search_leftSection(
                                 sections(), DetailFuncs_Study::position_of(*movieCtrl))
                           : current_sectionIndex - 1;
    if (!valid(target)) return;
    jump(target, false);
}

void MovieControl_tavi::onClick_right() {
    if (!tap_allowed()) return;
    analytics.click_next_section();
    int target = -1;
    if (is_playing && movieCtrl) {
        target = DetailFuncs_Study::search_rightSection(sections(),
                                                        DetailFuncs_Study::position_of(*movieCtrl));
    } else {
        // In a pause with 5 sections, index 4 leads to 5, which is turned into -1 and so to the
        // last-section message below.
        target = current_sectionIndex + 1;
        if (target >= section_count()) target = -1;
    }
    if (!valid(target)) {
        if (sceneManager && sceneManager->warning_showing_manager)
            sceneManager->warning_showing_manager->show_msg(kLastSectionText);
        return;
    }
    jump(target, true);
}

// A tap 1000 ms after the last jump is dropped without changing anything; one after 1300 ms goes
// through. The window moves before the seek so that an active repeat adopts the target section
// instead of pulling playback back to the old one.
void MovieControl_tavi::jump(int target, bool right) {
    if (!passed(lastLeftRight_Time, kJumpGuardMs, false)) return;
    set_currentIndex_timeAB(target);
    goto_targetSection(target);
    lastLeftRight_Time = now();
    if (!control_showingManager || !sceneManager) return;
    if (right)
        control_showingManager->show_right(*sceneManager, target, Toast::NOTHING);
    else
        control_showingManager->show_left(*sceneManager, target, Toast::NOTHING);
}

// The hold component is told the play state at the moment of the press; the release passes only
// the side.
void MovieControl_tavi::onPress_left() {
    if (movieControl_detailFuncs)
        movieControl_detailFuncs->press(MovieControl_detailFuncs::Side::left, is_playing);
}

void MovieControl_tavi::onPress_right() {
    if (movieControl_detailFuncs)
        movieControl_detailFuncs->press(MovieControl_detailFuncs::Side::right, is_playing);
}

void MovieControl_tavi::onRelease_left() {
    if (movieControl_detailFuncs)
        movieControl_detailFuncs->release(MovieControl_detailFuncs::Side::left);
}

void MovieControl_tavi::onRelease_right() {
    if (movieControl_detailFuncs)
        movieControl_detailFuncs->release(MovieControl_detailFuncs::Side::right);
}
