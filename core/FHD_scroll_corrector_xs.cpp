/*
 * Replaces only the scale factor; the threshold and the clipping steps stay the base class's.
 */
#include "core/FHD_scroll_corrector_xs.h"

#include "core/ScreenRatio.h"

double FHD_scroll_corrector_xs::factor(float r) const {
    return screen_ratio::scroll_xs_factor(r);
}
