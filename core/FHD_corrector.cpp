/*
 * Waits when asked to, then reads the screen ratio and applies one correction above the threshold;
 * reading after the wait means the ratio at that moment counts.
 */
#include "core/FHD_corrector.h"

#include "core/ScreenRatio.h"
#include "platform/engine/Engine.h"

void FHD_corrector::on_start() {
    start_routine(IEnum_correct());
}

engine::Routine FHD_corrector::IEnum_correct() {
    if (is_delay) co_await engine::wait_seconds(kDelaySeconds);
    const float r = screen_ratio::ratio(engine().screen());
    if (static_cast<double>(r) <= screen_ratio::kFhdThreshold) co_return;
    screen_ratio::correct_transform(object(), *this, screen_ratio::fhd_factor(r));
}
