#pragma once
// Sets the font size of the label on its object for screens taller than 16:9: 45 at 16:9,
// `font_size` at 1125 x 2436, the whole part of t * (font_size - 45) above 45 in between
// (ScreenRatio.h: xs_factor, truncated towards zero). Acts once, when its scene starts; the
// label's own size is not read. At or below 16:9, or without a label, it does nothing.
#include "platform/engine/Component.h"

class FHD_uilabelSize_corrector : public engine::Component {
  public:
    static constexpr int kSixteenNineFontSize = 45;

    int font_size = kSixteenNineFontSize;

    // The font size for the screen ratio r (r above the threshold).
    static int corrected_size(float r, int font_size);

  protected:
    void on_start() override;
};
