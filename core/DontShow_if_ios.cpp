/*
 * Switches its own object off at start when the platform check reports Android.
 */
#include "core/DontShow_if_ios.h"

#include "core/GET_CURRENT_OS.h"
#include "platform/engine/GameObject.h"

void DontShow_if_ios::on_start() {
    if (GET_CURRENT_OS::is_this_android()) object().set_active(false);
}
