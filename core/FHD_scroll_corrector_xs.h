#pragma once
// The clipping-panel corrector of FHD_scroll_corrector, reaching its targets at 1125 x 2436
// instead (ScreenRatio.h: scroll_xs_factor).
#include "core/FHD_scroll_corrector.h"

class FHD_scroll_corrector_xs : public FHD_scroll_corrector {
  protected:
    double factor(float r) const override;
};
