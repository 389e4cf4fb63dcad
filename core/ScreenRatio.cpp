/*
 * Turns a screen's height and width into a factor t, then moves transforms and clip regions by
 * that factor towards their targets. The factor functions differ in divisor and in where they
 * round to float, so they are not interchangeable. The correct_ functions start from the current
 * values, so a repeated call moves them again: at t = 0.5, 100 towards 120 gives 110, then 115.
 */
#include "core/ScreenRatio.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/widgets/Panel.h"

namespace screen_ratio {

float ratio(const engine::Screen& screen) {
    return ratio(screen.width(), screen.height());
}

float ratio(int width, int height) {
    // Both sides are cast before dividing; in integers 2436 / 1125 would give 2 instead of about
    // 2.165.
    return static_cast<float>(height) / static_cast<float>(width);
}

namespace {

// How far above 16:9, subtracted in floats.
double over_sixteen_nine(float r) {
    // For 1080 x 2160, r is 2.0 and the result about 0.2222, which fhd_factor divides to about 1.
    const float over = r - kSixteenNine;
    return static_cast<double>(over);
}

}  // namespace

double fhd_factor(float r) {
    return over_sixteen_nine(r) / kFhdSpan;
}

double scroll_factor(float r) {
    return over_sixteen_nine(r) / kScrollSpan;
}

double scroll_xs_factor(float r) {
    return over_sixteen_nine(r) / kXsSpan;
}

double xs_factor(float r) {
    // Here the subtraction is done in double and only its result is rounded to float, so the last
    // bits can differ from over_sixteen_nine.
    const auto over = static_cast<float>(static_cast<double>(r) - kXsBase);
    return static_cast<double>(over) / kXsSpan;
}

float towards(float value, float target, double t) {
    const double v = value;
    // From 1.0 towards 1.2, t = 0.5 gives 1.1 and t = 1.5 gives 1.3, past the target.
    return static_cast<float>(v + t * (static_cast<double>(target) - v));
}

void correct_transform(engine::GameObject& object, const TransformTargets& targets, double t) {
    if (targets.is_using_scale) {
        engine::Vec3 now = object.local_scale();
        now.x = towards(now.x, targets.fhd_scale.x, t);
        object.set_local_scale(now);
        now = object.local_scale();
        now.y = towards(now.y, targets.fhd_scale.y, t);
        object.set_local_scale(now);
    }
    if (targets.is_using_pos) {
        engine::Vec3 now = object.local_position();
        now.x = towards(now.x, targets.fhd_pos.x, t);
        object.set_local_position(now);
        now = object.local_position();
        now.y = towards(now.y, targets.fhd_pos.y, t);
        object.set_local_position(now);
    }
}

void correct_clip(widgets::Panel& panel, const ClipTargets& targets, double t) {
    if (targets.use_offset) {
        const engine::Vec2 now = panel.clip_offset();
        panel.set_clip_offset(
            {towards(now.x, targets.offset.x, t), towards(now.y, targets.offset.y, t)});
    }
    if (targets.use_centre) {
        widgets::ClipRegion region = panel.base_clip_region();
        region.centre_x = towards(region.centre_x, targets.centre.x, t);
        region.centre_y = towards(region.centre_y, targets.centre.y, t);
        panel.set_base_clip_region(region);
    }
    if (targets.use_size) {
        widgets::ClipRegion region = panel.base_clip_region();
        region.width = towards(region.width, targets.size.x, t);
        region.height = towards(region.height, targets.size.y, t);
        panel.set_base_clip_region(region);
    }
}

}  // namespace screen_ratio
