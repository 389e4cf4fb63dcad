/*
 * Tells a tap from a hold on the two section buttons and moves a target section while a hold
 * lasts. The press routine counts polls, then pauses the player and starts the scrub routine,
 * which steps the target and shows it; the release routine either seeks to the target or passes
 * the tap on to the controller. They cooperate through the flags and the target index:
 * is_pressing_btn ends the waiting loops, and is_triggered tells the release which case it has.
 */
#include "adverts/MovieControl_detailFuncs.h"

#include <algorithm>

#include "adverts/MovieControl_tavi.h"
#include "adverts/SceneManager_study.h"
#include "platform/engine/GameObject.h"

namespace {

using Toast = Control_showing_manager::ANI_MODE;

}  // namespace

void MovieControl_detailFuncs::on_create() {
    tavi_ = object().get<MovieControl_tavi>();
}

void MovieControl_detailFuncs::press(Side side, bool was_playing) {
    // An earlier press still counting, or its scrub, would act on this press's hold.
    stop_routine(press_routine_);
    stop_routine(scrub_routine_);
    press_routine_ = start_routine(IEnum_press(side, was_playing));
}

void MovieControl_detailFuncs::release(Side side) {
    start_routine(IEnum_release(side));
}

engine::Routine MovieControl_detailFuncs::IEnum_press(Side side, bool was_playing) {
    is_pressing_btn = true;
    is_triggered = false;
    for (int count = 1; count <= kTriggerPoll; ++count) {
        co_await engine::wait_real_seconds(kPollSeconds);
        // The release is noticed at the next poll: letting go after 0.55 s ends the count at the
        // sixth, at about 0.6 s.
        if (!is_pressing_btn) {
            is_triggered = false;
            co_return;
        }
    }
    MovieControl_tavi* tavi = tavi_.get();
    if (tavi == nullptr) co_return;
    // The current section is the starting point, or the closest one while the current index is -1.
    // With 10 sections only 0 to 9 are accepted.
    const int n = tavi->section_count();
    const int start =
        tavi->current_sectionIndex != -1 ? tavi->current_sectionIndex : tavi->closest_sectionIndex;
    // Nothing to scrub from: the release counts as a tap.
    if (start < 0 || start >= n) co_return;
    is_triggered = true;
    // True here means that the player was running and has to be resumed on release.
    is_paused_before_press = was_playing;
    if (was_playing && tavi->movieCtrl) tavi->movieCtrl->pause();
    // Noted before scrubbing so that the release knows whether to move the repeat window along.
    is_repeat_before_press = tavi->repeatState == MovieControl_tavi::REPEAT_STATE::REPEAT_SECTION;
    start_index = start;
    target_index = start;
    scrub_routine_ = start_routine(IEnum_scrub(side));
    co_await engine::next_frame();
}

void MovieControl_detailFuncs::step(Side side) {
    const MovieControl_tavi* tavi = tavi_.get();
    const int last = tavi == nullptr ? 0 : std::max(tavi->section_count() - 1, 0);
    // At the ends the target stays put: with 5 sections, a step right from 4 gives 4. Without
    // sections, last is 0 and so is the target.
    target_index = std::clamp(target_index + (side == Side::left ? -1 : 1), 0, last);
}

void MovieControl_detailFuncs::show_toast(Side side, Toast mode) {
    MovieControl_tavi* tavi = tavi_.get();
    if (tavi == nullptr || !tavi->control_showingManager || !tavi->sceneManager) return;
    Control_showing_manager& toast = *tavi->control_showingManager;
    if (side == Side::left)
        toast.show_left(*tavi->sceneManager, target_index, mode);
    else
        toast.show_right(*tavi->sceneManager, target_index, mode);
}

engine::Routine MovieControl_detailFuncs::IEnum_scrub(Side side) {
    // The first step comes without a wait, so a button held 0.5 s past the trigger makes four
    // steps, at about 0, 0.15, 0.3 and 0.45 s.
    step(side);
    show_toast(side, Toast::SHOWING);
    for (;;) {
        co_await engine::wait_real_seconds(kStepSeconds);
        // Tested after the wait and before the step, so the target does not move once the button
        // is up.
        if (!is_pressing_btn) break;
        step(side);
        show_toast(side, Toast::CONTINUING);
    }
    co_await engine::next_frame();
}

engine::Routine MovieControl_detailFuncs::IEnum_release(Side side) {
    MovieControl_tavi* tavi = tavi_.get();
    if (tavi != nullptr) {
        if (is_triggered) {
            // Nothing is awaited between this seek and the clearing of is_pressing_btn, so the
            // seek, the toast, the current index and the repeat window all use the same target.
            tavi->goto_targetSection(target_index);
            show_toast(side, Toast::UNSHOWING);
            tavi->current_sectionIndex = target_index;
            if (is_paused_before_press) {
                if (tavi->movieCtrl) tavi->movieCtrl->play();
                is_paused_before_press = false;
            }
            if (is_repeat_before_press) {
                tavi->set_currentIndex_timeAB(target_index);
                is_repeat_before_press = false;
            }
        } else if (side == Side::left) {
            tavi->onClick_left();
        } else {
            tavi->onClick_right();
        }
    }
    // Cleared for a tap as well, which makes the counting press routine stop at its next poll
    // instead of triggering.
    is_pressing_btn = false;
    co_await engine::next_frame();
}
