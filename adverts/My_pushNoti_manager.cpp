/*
 * Connects the push client to the program through one start routine and two static callbacks. The
 * routine begins the hand-off check, configures and initialises the client, adds observers that
 * only log, and sends the language tag after a delay. An opened notification is stored for the
 * check to pick up, while a received one is merely logged, so only opening it has an effect.
 */
#include "adverts/My_pushNoti_manager.h"

#include <fmt/format.h>

#include "adverts/My_pushNoti_detailFuncs.h"
#include "core/LangSelect_manager.h"
#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/push/PushClient.h"

namespace {

void log_state_change(const char* what, bool from, bool to) {
    base::log_info(fmt::format("push {} state: {} -> {}", what, from, to));
}

}  // namespace

void My_pushNoti_manager::on_start() {
    start_routine(IEnum_start());
}

engine::Routine My_pushNoti_manager::IEnum_start() {
    // The check is optional: without that component on the object, the client is still started.
    if (auto* check = object().get<My_pushNoti_detailFuncs>()) check->begin_check();
    push::PushClient& client = engine().local<push::PushClient>();
    client.set_log_level(push::LogLevel::verbose, push::LogLevel::none);
    client.set_requires_user_consent(false);
    const std::string app_id = engine().config().settings.get_string(kAppIdSetting, kDefaultAppId);
    // Both callbacks are static members, so the client holds no pointer to this component. The
    // built-in id is used when the setting gives none.
    client.init(app_id, &My_pushNoti_manager::on_opened, &My_pushNoti_manager::on_received);
    client.set_in_focus_display(push::InFocusDisplay::notification);
    client.add_permission_observer(
        [](bool from, bool to) { log_state_change("permission", from, to); });
    client.add_subscription_observer(
        [](bool from, bool to) { log_state_change("subscription", from, to); });
    client.add_email_subscription_observer(
        [](bool from, bool to) { log_state_change("e-mail subscription", from, to); });
    const push::SubscriptionState state = client.state();
    base::log_info(
        fmt::format("push: permission {}, subscribed {}", state.permission, state.subscribed));

    co_await engine::wait_seconds(kLanguageTagDelaySeconds);
    // Read after the wait, so a language chosen during those seconds is the one sent. Any mode
    // other than ENG is tagged as KOR.
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    engine().local<push::PushClient>().send_tag(LangSelect_manager::kLanguageTag,
                                                english ? "ENG" : "KOR");
}

// A notification without data returns early and leaves a payload stored before it untouched.
void My_pushNoti_manager::on_opened(const push::Notification& notification) {
    if (!notification.additional_data) {
        base::log_info(
            fmt::format("push: opened \"{}\" without additional data", notification.message));
        return;
    }
    // The text is stored before the flag is raised, since the flag tells the reader that the text
    // is ready.
    Pelto_Statics::pushNoti_data = notification.additional_data->dump();
    Pelto_Statics::is_having_pushNoti_data = true;
}

void My_pushNoti_manager::on_received(const push::Notification& notification) {
    // Data is logged as JSON, with "{}" standing in when there is none.
    base::log_info(fmt::format(
        "push: received \"{}\" {}", notification.message,
        notification.additional_data ? notification.additional_data->dump() : std::string("{}")));
}
