/*
 * Fills a label once with the platform and language, and sends both the Back key and the exposed
 * message through the same quit request.
 */
#include "tests/support/demo/DemoStatus.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/services/PlatformInfo.h"
#include "platform/widgets/Label.h"

namespace demo {

DemoStatus::DemoStatus() {
    expose("onClick_quit", &DemoStatus::onClick_quit);
}

void DemoStatus::on_create() {
    // Without a label on this object the text is skipped, and quitting still works.
    if (auto* label = object().get<widgets::Label>())
        label->set_text(fmt::format("vesk on {} ({})",
                                    services::platform_kind_name(services::platform_kind()),
                                    services::system_language()));
}

void DemoStatus::on_frame() {
    if (engine().input().back_key_down()) onClick_quit();
}

void DemoStatus::onClick_quit() {
    engine().request_quit();
}

}  // namespace demo
