/*
 * Builds a scaled layer holding a manager component and a row of hidden light sprites, each with a
 * fade and a shrink tween that start disabled. The points join the manager's list from left to
 * right. Nothing here sets them moving.
 */
#include "core/scenes/RisingLights.h"

#include <fmt/format.h>

#include "core/LightAni_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/TransformTween.h"

namespace entry_scenes {
namespace {

// The layer maps the decoration's x range onto the screen's width, centred.
constexpr float kLayerScale = 0.65f;
// The x range -800..266 has its middle at -267, which scales to about -173.5; shifting by the
// opposite amount puts that middle on the parent's centre.
constexpr float kLayerX = 173.5f;  // (800 - 266) / 2 * kLayerScale
constexpr float kLayerY = -150.0f;
// In the parent's units a point sits at -700 * 0.65 - 150 = -605.
constexpr float kPointY = -700.0f;
constexpr float kPointXs[] = {-700.0f, -430.0f, -160.0f, 110.0f, 230.0f};
constexpr int kLightSize = 40;
constexpr widgets::Color kLightColor = widgets::Color::from_bytes(255, 226, 140, 220);
// Long enough to have faded out where the light goes (some 3 s after it starts to fade).
constexpr float kFadeSeconds = 3.0f;
constexpr float kShrunkScale = 0.3f;

}  // namespace

engine::GameObject& add_rising_lights(engine::GameObject& parent, int depth) {
    engine::GameObject& layer = parent.engine().create_object("light_layer", &parent);
    layer.set_local_position({kLayerX, kLayerY, 0.0f});
    layer.set_local_scale({kLayerScale, kLayerScale, 1.0f});
    auto& lights = layer.add<LightAni_manager>();
    int index = 0;
    for (const float x : kPointXs) {
        engine::GameObject& point =
            popup_look::add_sprite(layer, fmt::format("light_point_{}", index++), "circle",
                                   kLightSize, kLightSize, kLightColor, depth, x, kPointY)
                .object();
        popup_look::add_fade(point, 1.0f, 0.0f, kFadeSeconds);
        auto& shrink = point.add<widgets::TweenScale>();
        // The shrink begins at the manager's own light size, so the manager has to be added before
        // this loop.
        shrink.from = {lights.light_scale, lights.light_scale, 1.0f};
        shrink.to = {kShrunkScale, kShrunkScale, 1.0f};
        shrink.set_duration(kFadeSeconds);
        shrink.set_enabled(false);
        point.set_active(false);
        lights.light_point.push_back(point.ref());
    }
    return layer;
}

}  // namespace entry_scenes
