#pragma once
// Logs the device's public address once its scene starts: one frame later it asks the public
// service of the setting "url_get_ip" (vesk_Statics::url_get_ip) with a GET. A failure logs
// "network error". The reply goes to the log only in a debug build (an address is the user's
// own); nothing is stored, so `my_ip` keeps "none". With no address set it logs that and asks
// nothing. The request ends with the component.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"

class IP_Warning_manager : public engine::Component {
  public:
    std::string my_ip = "none";

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_get_ip();

    http::Pending www_;
};
