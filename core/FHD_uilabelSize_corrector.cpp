/*
 * Works out a font size from the screen ratio and sets it on the label once, at start.
 */
#include "core/FHD_uilabelSize_corrector.h"

#include "core/ScreenRatio.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Label.h"

int FHD_uilabelSize_corrector::corrected_size(float r, int font_size) {
    const double t = screen_ratio::xs_factor(r);
    // The cast cuts only the difference: at t = 0.5, size 60 gives 7.5, cut to 7, so 52; size 30
    // gives -7.5, cut to -7, so 38.
    return static_cast<int>(t * static_cast<double>(font_size - kSixteenNineFontSize)) +
           kSixteenNineFontSize;
}

void FHD_uilabelSize_corrector::on_start() {
    const float r = screen_ratio::ratio(engine().screen());
    if (static_cast<double>(r) <= screen_ratio::kXsThreshold) return;
    if (auto* label = object().get<widgets::Label>())
        label->set_font_size(corrected_size(r, font_size));
}
