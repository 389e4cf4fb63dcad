/*
 * A coroutine spawns lights at intervals while the frame handler fades, shrinks and destroys those
 * that have risen far enough. They share created_lightObj_list, which is appended at the back and
 * so stays ordered by age; fading_ remembers the lights whose tweens were started. Both hold
 * references that can go empty, so they are purged each frame before use. running_ keeps the frame
 * handler idle until on_start has moved both height lines.
 */
#include "core/LightAni_manager.h"

#include <fmt/format.h>

#include "core/ObjectHelper.h"
#include "core/TweenShortcuts.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/TweenAlpha.h"

namespace {

constexpr const char* kLightName = "light";

}  // namespace

double LightAni_manager::get_weight() const {
    const engine::Screen& screen = engine().screen();
    const float ratio = static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    const float difference = ratio - kReferenceRatio;
    const double weight = static_cast<double>(difference) / kRatioSpan;
    base::log_debug(fmt::format("light shift weight {}", weight));
    return weight;
}

void LightAni_manager::on_start() {
    const double weight = get_weight();
    // On 1125 x 2436 the weight is about 1, so the default lines -50 and -150 become about 100 and
    // 0. The shift is added in place, so running it twice would double it.
    deadLineY += static_cast<float>(weight * kShiftPerWeight);
    y_to_change_alpha += static_cast<float>(weight * kShiftPerWeight);
    created_lightObj_list.clear();
    running_ = true;
    start_routine(IEnum_make_lights());
}

engine::Routine LightAni_manager::IEnum_make_lights() {
    // An empty list must end here, as the modulo below would divide by zero.
    if (light_point.empty()) {
        base::log_error("LightAni_manager has no light points; no light rises");
        co_return;
    }
    // Three points are visited as 0, 1, 2, 0. A point that is gone makes no light but still takes
    // its turn's wait.
    for (std::size_t next = 0;; next = (next + 1) % light_point.size()) {
        if (const engine::GameObject* point = light_point[next].get())
            duplicate_light_at_point(*point);
        co_await engine::wait_seconds(time_gap);
    }
}

engine::GameObject& LightAni_manager::duplicate_light_at_point(const engine::GameObject& point) {
    engine::GameObject& light = ObjectHelper::copy_obj(point, kLightName);
    light.set_active(true);  // the points are hidden templates
    ObjectHelper::set_localScale_x(light, light_scale);
    ObjectHelper::set_localScale_y(light, light_scale);
    created_lightObj_list.push_back(light.ref());
    TweenShortcuts::Move_local_x(light, engine::random_float(start_x, end_x), ani_time,
                                 tween::Ease::linear);
    TweenShortcuts::Move_local_y(light, end_y, ani_time, tween::Ease::ease_out_sine);
    return light;
}

bool LightAni_manager::fading(const engine::GameObject& light) const {
    for (const engine::ObjectRef& faded : fading_)
        if (faded.get() == &light) return true;
    return false;
}

void LightAni_manager::on_frame() {
    if (!running_) return;
    const auto gone = [](const engine::ObjectRef& light) { return !light; };
    // Purged first because the loop below dereferences every entry.
    std::erase_if(created_lightObj_list, gone);
    std::erase_if(fading_, gone);
    for (auto it = created_lightObj_list.begin(); it != created_lightObj_list.end(); ++it) {
        engine::GameObject& light = **it;
        const float y = light.local_position().y;
        if (y > deadLineY) {
            // Erasing invalidates the loop's iterator, so the method returns at once and further
            // lights wait for the next frame.
            created_lightObj_list.erase(it);
            engine().destroy_immediate(light);
            return;
        }
        if (y > y_to_change_alpha && !fading(light)) {
            // Once: a finished fade disables itself, and must not play again from full.
            fading_.push_back(light.ref());
            if (auto* fade = light.get<widgets::TweenAlpha>()) fade->play_forward_from_start();
            if (auto* shrink = light.get<widgets::TweenScale>()) shrink->play_forward_from_start();
        }
    }
}
