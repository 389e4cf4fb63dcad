/*
 * Waits frame after frame without end and changes neither section counter.
 */
#include "core/Tap_arranger.h"

engine::Routine Tap_arranger::IEnum_update() {
    for (;;)
        co_await engine::next_frame();
}
