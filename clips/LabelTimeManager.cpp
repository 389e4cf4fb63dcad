/*
 * Writes the local time into the label on the same object from an endless routine, which
 * `on_start` begins only when there is a label and the platform is neither Android nor the Windows
 * editor.
 */
#include "clips/LabelTimeManager.h"

#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/ShortTime.h"
#include "platform/widgets/Label.h"

void LabelTimeManager::on_start() {
    auto* label = object().get<widgets::Label>();
    if (label == nullptr) {
        base::log_warning("clock label: no label on its object");
        return;
    }
    const services::PlatformKind kind = services::platform_kind();
    if (kind == services::PlatformKind::android || kind == services::PlatformKind::windows_editor) {
        label->set_text("");
        return;
    }
    start_routine(IEnum_show_time());
}

engine::Routine LabelTimeManager::IEnum_show_time() {
    for (;;) {
        // The label is looked up on every tick, so a tick without one writes nothing and the loop
        // goes on.
        if (auto* label = object().get<widgets::Label>())
            label->set_text(services::short_time(base::DateTime::now_local()));
        co_await engine::wait_real_seconds(kTickSeconds);
    }
}
