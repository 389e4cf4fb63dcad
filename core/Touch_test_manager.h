#pragma once
// A developer test of the drag-direction lock: SmoothScroll_manager with its modes, thresholds
// and two-frame sample, acting from its start without waiting for the horizontal scroll views to
// be assigned (those it has, none at first, are switched with the vertical one).
#include "core/SmoothScroll_manager.h"

class Touch_test_manager : public SmoothScroll_manager {
  protected:
    bool acts() const override { return true; }
};
