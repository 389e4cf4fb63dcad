/*
 * Mixes the alpha and looks up its receiver anew at each step; the panel is tried only when the
 * object has no widget, and with neither nothing changes.
 */
#include "platform/widgets/TweenAlpha.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Widget.h"

namespace widgets {

void TweenAlpha::apply(float factor) {
    const float value = mix(from, to, factor);
    if (auto* widget = object().get<Widget>())
        widget->set_alpha(value);
    else if (auto* panel = object().get<Panel>())
        panel->set_alpha(value);
}

}  // namespace widgets
