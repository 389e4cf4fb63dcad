/*
 * Looks up response headers and cancels running requests. Cancelling records the outcome and
 * empties the answer before the client is told to drop the transfer.
 */
#include "platform/http/Request.h"

#include <algorithm>
#include <cctype>

#include "platform/http/Client.h"

namespace http {
namespace {

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::string> Request::header(std::string_view name) const {
    for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
        if (same_name(it->first, name)) return it->second;
    return std::nullopt;
}

void Request::cancel() {
    // An ended request keeps its outcome and body, also when the destructor calls this.
    if (state_ != State::running) return;
    state_ = State::cancelled;
    error_ = "cancelled";
    body_.clear();
    headers_.clear();
    if (client_ != nullptr) client_->drop(*this);
}

}  // namespace http
