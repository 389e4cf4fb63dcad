/*
 * Computes the easing curves in Penner's four-parameter form. evaluate() calls it with b = 0, c =
 * 1 and d = 1, so both time and result are shares.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tween {

double penner(Ease ease, double t, double b, double c, double d) {
    constexpr double kPi = std::numbers::pi;
    switch (ease) {
        case Ease::linear:
            return c * t / d + b;
        case Ease::ease_in_sine:
            return -c * std::cos(t / d * (kPi / 2)) + c + b;
        case Ease::ease_out_sine:
            return c * std::sin(t / d * (kPi / 2)) + b;
        case Ease::ease_in_out_sine:
            // Halfway, at t / d = 0.5, the cosine is 0 and the value is b + c / 2.
            return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
    }
    // Reached only by a value outside the enum, which gets the end value at once.
    return b + c;
}

double evaluate(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The ends are exact, so a finished tween lands on its target.
    if (t == 1.0) return 1.0;
    if (t == 0.0) return 0.0;
    return penner(ease, t, 0.0, 1.0, 1.0);
}

std::optional<Ease> parse_ease(std::string_view name) {
    if (name == "linear") return Ease::linear;
    if (name == "easeInSine") return Ease::ease_in_sine;
    if (name == "easeOutSine") return Ease::ease_out_sine;
    if (name == "easeInOutSine") return Ease::ease_in_out_sine;
    return std::nullopt;
}

}  // namespace tween
