#include "platform/services/Clipboard.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace services {

Clipboard::Clipboard(engine::Engine& /*engine*/) {}

void Clipboard::set_text(std::string text) {
    text_ = std::move(text);
    if (desktop_ && !desktop_(text_))
        base::log_warning(fmt::format(
            "the desktop's clipboard did not take the text ({} bytes); it is kept in the app",
            text_.size()));
}

}  // namespace services
