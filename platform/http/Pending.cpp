/*
 * Gives empty handles one shared static request, marked cancelled on first use so waits end.
 */
#include "platform/http/Pending.h"

namespace http {

const Request& Pending::none() {
    static Request empty(Method::get, "");
    if (empty.state_ == Request::State::running) {
        empty.state_ = Request::State::cancelled;
        empty.error_ = "no request";
    }
    return empty;
}

}  // namespace http
