/*
 * Places a rectangle around the origin by turning the pivot into two shares of its size.
 */
#include "platform/widgets/Rect.h"

namespace widgets {

Rect rect_at_pivot(Pivot pivot, float w, float h) {
    // Share of the width left of the origin, and of the height below it.
    float fx = 0.5f;
    // Both shares start at the middle, so the edge pivots change one and the centre none.
    float fy = 0.5f;
    switch (pivot) {
        case Pivot::top_left:
            fx = 0.0f, fy = 1.0f;
            break;
        case Pivot::top:
            fy = 1.0f;
            break;
        case Pivot::top_right:
            fx = 1.0f, fy = 1.0f;
            break;
        case Pivot::left:
            fx = 0.0f;
            break;
        case Pivot::centre:
            break;
        case Pivot::right:
            fx = 1.0f;
            break;
        case Pivot::bottom_left:
            fx = 0.0f, fy = 0.0f;
            break;
        case Pivot::bottom:
            fy = 0.0f;
            break;
        case Pivot::bottom_right:
            fx = 1.0f, fy = 0.0f;
            break;
    }
    // top_left with 100 x 40 has shares 0 and 1: left 0, bottom -40, right 100, top 0.
    return {-fx * w, -fy * h, (1.0f - fx) * w, (1.0f - fy) * h};
}

}  // namespace widgets
