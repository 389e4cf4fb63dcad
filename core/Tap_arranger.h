#pragma once
// A developer placeholder of a section tap counter: it holds the current and the last section
// and does nothing when its scene starts. Its routine only waits frame after frame and is never
// started by anything.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Tap_arranger : public engine::Component {
  public:
    int current_section = 0;
    int lasst_section = 0;

    engine::Routine IEnum_update();
};
