/*
 * Stores the text first, then offers the stored copy to the system writer if one is installed.
 */
#include "platform/services/Clipboard.h"

#include "platform/base/Log.h"

namespace services {

bool Clipboard::set_text(std::string_view text) {
    text_ = std::string(text);
    if (!system_) return true;
    if (system_(text_)) return true;
    base::log_warning("the system clipboard did not take the text");
    return false;
}

}  // namespace services
