/*
 * Applies one correction step at start and, when asked, repeats it on a timer, reading the screen
 * ratio anew in each pass.
 */
#include "core/FHD_corrector_xs.h"

#include "core/ScreenRatio.h"
#include "platform/engine/Engine.h"

void FHD_corrector_xs::on_start() {
    correct();
    // The routine's first pass comes on top of the one above: at t = 0.5 the two cover three
    // quarters of the way.
    if (is_update) start_routine(IEnum_keep_correcting());
}

engine::Routine FHD_corrector_xs::IEnum_keep_correcting() {
    for (;;) {
        correct();
        co_await engine::wait_seconds(kUpdateSeconds);
    }
}

void FHD_corrector_xs::correct() {
    const float r = screen_ratio::ratio(engine().screen());
    if (static_cast<double>(r) <= screen_ratio::kXsThreshold) return;
    screen_ratio::correct_transform(object(), *this, screen_ratio::xs_factor(r));
}
