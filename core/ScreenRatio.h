#pragma once
// The screen-ratio arithmetic of the layout correctors (FHD_corrector and its kin). The scenes are
// laid out for a 16:9 portrait screen; taller screens move each corrected value from v towards
// its target g by a factor t: v + t * (g - v), worked in double precision from the float values
// and stored back as a float. t is 0 at 16:9, 1 at the corrector's reference ratio (18:9 for the
// "FHD" ones, 1125 x 2436 for the "_xs" ones) and is not clamped, so still taller screens
// overshoot. The ratio, thresholds and divisors are kept bit for bit as the correctors use them:
// the ratio is height / width in 32-bit floats; 16:9 as a float is 1.7777778f.
#include "platform/engine/Vector.h"

namespace engine {
class GameObject;
class Screen;
}  // namespace engine
namespace widgets {
class Panel;
}

namespace screen_ratio {

inline constexpr float kSixteenNine = 1.7777778f;
inline constexpr double kFhdThreshold = 1.77777778;
inline constexpr double kXsThreshold = 1.777777778;
inline constexpr double kScrollThreshold = 1.777777777;
inline constexpr double kXsBase = 1.777777777;
inline constexpr double kFhdSpan = 0.22221994400024414;
inline constexpr double kScrollSpan = 0.2222222238779068;
inline constexpr double kXsSpan = 0.3875555694103241;

// Height / width, as 32-bit floats.
float ratio(const engine::Screen& screen);
float ratio(int width, int height);

// (r - 16:9, in floats) / kFhdSpan: FHD_corrector.
double fhd_factor(float r);
// (r - 16:9, in floats) / kScrollSpan: FHD_scroll_corrector.
double scroll_factor(float r);
// (r - 16:9, in floats) / kXsSpan: FHD_scroll_corrector_xs.
double scroll_xs_factor(float r);
// (r - kXsBase, rounded to a float) / kXsSpan: FHD_corrector_xs and the label corrector.
double xs_factor(float r);

// v + t * (g - v), in double, as a float.
float towards(float value, float target, double t);

// What a transform corrector aims at, set in the scene for the tallest reference screen; only x
// and y are used.
struct TransformTargets {
    bool is_using_pos = false;
    engine::Vec3 fhd_pos = engine::Vec3::zero();
    bool is_using_scale = false;
    engine::Vec3 fhd_scale = engine::Vec3::one();
};

// The object's local scale x and y towards fhd_scale (when is_using_scale), then its local
// position x and y towards fhd_pos (when is_using_pos); each axis reads the current value just
// before it is set.
void correct_transform(engine::GameObject& object, const TransformTargets& targets, double t);

struct ClipTargets {
    bool use_offset = false;
    engine::Vec2 offset;
    bool use_centre = false;
    engine::Vec2 centre;
    bool use_size = false;
    engine::Vec2 size;
};
// The panel's clip offset, then its base clip region's centre (size kept), then that region's
// size (the centre just set kept), each towards its target when asked for.
void correct_clip(widgets::Panel& panel, const ClipTargets& targets, double t);

}  // namespace screen_ratio
