#pragma once
// Easing curves of the value-tweening library: Penner's linear and sine equations. A curve maps
// the elapsed share of a tween (0 at the start, 1 at the end) to the share of the way to the
// target; every curve gives 0 at 0 and 1 at 1.
#include <optional>
#include <string_view>

namespace tween {

enum class Ease { linear, ease_in_sine, ease_out_sine, ease_in_out_sine };

// A tween given no easing runs at a steady rate, so an endless spin keeps its speed.
inline constexpr Ease kDefaultEase = Ease::linear;

// t is clamped to 0..1.
double evaluate(Ease ease, double t);

// Penner's form: the value at time t of a change c from b over the duration d (d > 0).
double penner(Ease ease, double t, double b, double c, double d);

// "linear", "easeInSine", "easeOutSine", "easeInOutSine"; nullopt for any other name.
std::optional<Ease> parse_ease(std::string_view name);

}  // namespace tween
