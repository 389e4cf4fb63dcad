/*
 * Blends from and to axis by axis, then writes the result to the one part of the transform chosen
 * at construction.
 */
#include "platform/widgets/TransformTween.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"

namespace widgets {

void TransformTween::apply(float factor) {
    const engine::Vec3 value{mix(from.x, to.x, factor), mix(from.y, to.y, factor),
                             mix(from.z, to.z, factor)};
    switch (part_) {
        case Part::position:
            object().set_local_position(value);
            return;
        case Part::rotation:
            // Angles do not take the shorter way round: 350 to 10 passes through 180.
            object().set_local_euler_angles(value);
            return;
        case Part::scale:
            object().set_local_scale(value);
            return;
    }
}

}  // namespace widgets
