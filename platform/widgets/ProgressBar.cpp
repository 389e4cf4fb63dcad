/*
 * Clamps the bar's value and passes it to the foreground sprite; NaN, which std::clamp would let
 * through, becomes 0.
 */
#include "platform/widgets/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/Sprite.h"

namespace widgets {

void ProgressBar::set_value(float value) {
    value_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (Sprite* sprite = foreground.get()) sprite->set_fill_amount(value_);
}

}  // namespace widgets
