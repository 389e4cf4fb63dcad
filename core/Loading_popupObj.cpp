/*
 * Shows and hides a waiting popup whose objects are wired in the scene and may each be unset. The
 * constructor publishes the operations by name, the start hook sets the spinner turning, and
 * showing or hiding then switches objects and the dimming collider on or off. Both the plain and
 * the sliding way out end in unshow(), so the root and the collider change together.
 */
#include "core/Loading_popupObj.h"

#include "core/ObjectHelper.h"
#include "core/TweenShortcuts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/BoxCollider.h"

Loading_popupObj::Loading_popupObj() {
    expose("show", &Loading_popupObj::show);
    expose("unshow", &Loading_popupObj::unshow);
    expose_routine("IEnum_unshow", &Loading_popupObj::IEnum_unshow);
}

void Loading_popupObj::on_start() {
    // No easing named: the tweener's default, a steady turn.
    if (progressObj) tween::rotate(*progressObj, tween::Axis::z, kSpinDegrees, kSpinSeconds);
}

void Loading_popupObj::show() {
    set_progress_bar_shown(false);
    if (progressObj) progressObj->set_active(true);
    // Only the stored "FALSE" (or nothing stored) is a first run; any other text is not.
    const bool first_run =
        engine().prefs().get_string(kShownKey, ObjectHelper::kFalse) == ObjectHelper::kFalse;
    // Stored during the first show itself, so the next one already reads "TRUE" and picks the
    // waiting text.
    if (first_run) ObjectHelper::save_setting_bool(kShownKey, true);
    if (label_ment) label_ment->set_text(first_run ? kFirstRunText : kWaitText);
    if (root) root->set_active(true);
    set_dimming_collider(true);
}

void Loading_popupObj::unshow() {
    set_progress_bar_shown(false);
    if (root) root->set_active(false);
    set_dimming_collider(false);
}

engine::Routine Loading_popupObj::IEnum_unshow() {
    TweenShortcuts::Move_local_x(object(), kSlideOutX, kSlideOutSeconds,
                                 TweenShortcuts::EaseKind::ease_in_sine);
    // Waits exactly as long as the slide, because hiding the root sooner would cut the movement
    // off.
    co_await engine::wait_seconds(kSlideOutSeconds);
    unshow();
}

void Loading_popupObj::set_progress_bar_shown(bool shown) {
    if (uiProgressBar) uiProgressBar->object().set_active(shown);
}

void Loading_popupObj::set_dimming_collider(bool enabled) {
    // A layer that is unset or has no collider gives null here, and nothing is switched.
    if (auto* collider = dimdObj ? dimdObj->get<widgets::BoxCollider>() : nullptr)
        collider->set_enabled(enabled);
}
