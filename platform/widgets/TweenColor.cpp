/*
 * Looks up the widget at each step and does nothing when there is none.
 */
#include "platform/widgets/TweenColor.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Widget.h"

namespace widgets {

void TweenColor::apply(float factor) {
    if (auto* widget = object().get<Widget>()) widget->set_color(lerp(from, to, factor));
}

}  // namespace widgets
