/*
 * On start, a coroutine fetches one URL and logs how it went, holding the request in a member
 * while it waits.
 */
#include "core/IP_Warning_manager.h"

#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/http/Client.h"

void IP_Warning_manager::on_start() {
    start_routine(IEnum_get_ip());
}

engine::Routine IP_Warning_manager::IEnum_get_ip() {
    co_await engine::next_frame();
    const std::string url = vesk_Statics::url_get_ip();
    if (url.empty()) {
        base::log_info("public address check: no address to ask (setting \"url_get_ip\")");
        co_return;
    }
    www_ = http::client(engine()).get(url);
    co_await http::wait(www_);
    if (www_.is_error()) {
        base::log_info("network error");
    } else {
#ifndef NDEBUG
        base::log_debug(www_.body());
#else
        base::log_debug("public address check: answered");
#endif
    }
    // Lets go of the finished request, whose body was needed only for the log.
    www_.reset();
}
