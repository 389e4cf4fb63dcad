/*
 * Keeps the fill amount within 0..1, with NaN counting as 0.
 */
#include "platform/widgets/Sprite.h"

#include <algorithm>
#include <cmath>

namespace widgets {

void Sprite::set_fill_amount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace widgets
