#pragma once
// Both application-wide state holders back at their initial values when this is made and again
// when it goes away, so what one test leaves in them never reaches the next. A test binary that
// uses it links the core library.
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"

namespace testkit {

class StaticsReset {
  public:
    StaticsReset() { reset(); }
    ~StaticsReset() { reset(); }
    StaticsReset(const StaticsReset&) = delete;
    StaticsReset& operator=(const StaticsReset&) = delete;

    // Back to the initial values now (a test that restarts the app in the middle).
    static void reset() {
        vesk_Statics::reset_for_tests();
        Pelto_Statics::reset_for_tests();
    }
};

}  // namespace testkit
