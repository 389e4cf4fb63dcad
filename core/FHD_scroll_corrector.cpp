/*
 * Hands the panel and the scene's settings to the shared clip correction, scaled by a virtual
 * factor that a subclass can replace. The threshold is not virtual: the factor is asked for only
 * above it, and only when the object has a panel.
 */
#include "core/FHD_scroll_corrector.h"

#include "core/ScreenRatio.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Panel.h"

void FHD_scroll_corrector::on_start() {
    const float r = screen_ratio::ratio(engine().screen());
    if (static_cast<double>(r) <= screen_ratio::kScrollThreshold) return;
    widgets::Panel* panel = object().get<widgets::Panel>();
    if (panel == nullptr) return;
    screen_ratio::correct_clip(*panel,
                               {is_using_offset, fhd_offset_xy, is_using_center, fhd_center_xy,
                                is_using_size, fhd_size_xy},
                               factor(r));
}

double FHD_scroll_corrector::factor(float r) const {
    return screen_ratio::scroll_factor(r);
}
