#pragma once
// The push-notification service's start, on the notification object "im_PushNoti_obj" (made
// once per process, so this runs once): the hand-off check begins, the service starts with the
// application id (the setting "push_app_id"), an opened notification's additional data goes as
// JSON text into the hand-off fields of Pelto_Statics (a newer one replaces an older one not yet
// read), and 3 seconds later the device is tagged with its language.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace push {
struct Notification;
}

class My_pushNoti_manager : public engine::Component {
  public:
    static constexpr const char* kAppIdSetting = "push_app_id";
    static constexpr const char* kDefaultAppId = "5d13e7a0-c4f2-4b86-9e1d-02a6f8c3b719";
    static constexpr double kLanguageTagDelaySeconds = 3.0;

    // The service's opened handler.
    static void on_opened(const push::Notification& notification);
    static void on_received(const push::Notification& notification);

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_start();
};
