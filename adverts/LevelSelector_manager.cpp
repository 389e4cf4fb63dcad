/*
 * Drives the level overlay with timed routines and hands a chosen level over to the list scene.
 * The slide routines switch the overlay's root and the input blocker around a movement of this
 * component's object, while a separate endless routine, started once with the scene, reads the
 * root's active state to decide when the news label may run. Choosing a level writes the shared
 * statics and the preference first and loads the scene last.
 */
#include "adverts/LevelSelector_manager.h"

#include "core/SceneNames.h"
#include "core/TweenShortcuts.h"
#include "platform/engine/Engine.h"

namespace {

using Ease = TweenShortcuts::EaseKind;

}  // namespace

LevelSelector_manager::LevelSelector_manager() {
    expose("show", &LevelSelector_manager::show);
    expose("unshow", &LevelSelector_manager::unshow);
    expose("reshow", &LevelSelector_manager::reshow);
    expose("onClick_level1", &LevelSelector_manager::onClick_level1);
    expose("onClick_level2", &LevelSelector_manager::onClick_level2);
    expose("onClick_level3", &LevelSelector_manager::onClick_level3);
    expose_routine("IEnum_show_withAni", &LevelSelector_manager::IEnum_show_withAni);
    expose_routine("IEnum_unshow_withAni", &LevelSelector_manager::IEnum_unshow_withAni);
}

void LevelSelector_manager::on_start() {
    if (label_news) {
        ugm.set_local_x(*label_news, kNewsStartX);
        ugm.set_local_y(*label_news, kNewsLowY);
    }
    set_blocker(false);
    // Started once here; the routine itself waits out the times when the overlay is hidden, so
    // show and unshow need not restart it.
    start_routine(IEnum_show_news());
}

void LevelSelector_manager::show() {
    if (rootObj) rootObj->set_active(true);
}

void LevelSelector_manager::unshow() {
    if (rootObj) rootObj->set_active(false);
}

void LevelSelector_manager::reshow() {
    start_routine(IEnum_show_withAni());
}

engine::Routine LevelSelector_manager::IEnum_show_withAni() {
    // The root must be active before the movement begins, or the slide would not be seen.
    show();
    Pelto_Statics::is_showing_selector = true;
    set_blocker(true);
    TweenShortcuts::Move_local_y(object(), kShownY, kSlideSeconds, Ease::ease_out_sine);
    // The wait equals the length of the slide, so the blocker goes away as the overlay arrives.
    co_await engine::wait_seconds(kSlideSeconds);
    set_blocker(false);
}

engine::Routine LevelSelector_manager::IEnum_unshow_withAni() {
    Pelto_Statics::is_showing_selector = false;
    set_blocker(true);
    TweenShortcuts::Move_local_y(object(), kHiddenY, kSlideSeconds, Ease::ease_in_sine);
    co_await engine::wait_seconds(kSlideSeconds);
    set_blocker(false);
    // Hiding comes last; done before the wait, it would cut the slide out of sight.
    unshow();
}

engine::Routine LevelSelector_manager::IEnum_show_news() {
    for (;;) {
        // The root is looked at only between passes, so a pass already under way runs to its end
        // even when the overlay is hidden meanwhile.
        while (!root_shown())
            co_await engine::wait_seconds(kHiddenPollSeconds);
        co_await engine::wait_seconds(kNewsStartDelay);
        if (!label_news) co_return;
        TweenShortcuts::Move_local_y(*label_news, kNewsHighY, kNewsRiseSeconds,
                                     Ease::ease_out_sine);
        // The rise and the slide start together; the 22 s wait covers both, and with the 0.1 s
        // delay and the 0.5 s sinking a pass takes about 22.6 s.
        TweenShortcuts::Move_local_x(*label_news, kNewsEndX, kNewsSlideSeconds, Ease::linear);
        co_await engine::wait_seconds(kNewsSlideSeconds);
        // The label is tested again after each wait, as it may be gone by then; without it the
        // routine ends for good.
        if (!label_news) co_return;
        TweenShortcuts::Move_local_y(*label_news, kNewsLowY, kNewsSinkSeconds, Ease::ease_in_sine);
        co_await engine::wait_seconds(kNewsSinkSeconds);
        if (!label_news) co_return;
        // Without this return to the start, the next slide would begin where it ends and the label
        // would not cross.
        ugm.set_local_x(*label_news, kNewsStartX);
        ugm.set_local_y(*label_news, kNewsLowY);
    }
}

void LevelSelector_manager::choose(Pelto_Statics::SELECTED_LEVEL level) {
    Pelto_Statics::selectedLevel = level;
    levelSelector.save_last_selected_level(level);
    Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::ALL;
    engine().release_unreferenced_assets();
    engine().load_scene(scene_names::kAdvertList);
}

void LevelSelector_manager::set_blocker(bool shown) {
    if (btn_blocker) btn_blocker->set_active(shown);
}
