#include "core/Debug_print.h"

#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"

void Debug_print::debug_print(std::string_view message) {
    // Info, not debug: the switch is the flag, so a switched-on print must not be filtered away.
    if (Pelto_Statics::is_debug_print) base::log_info(message);
}
