#include "platform/push/PushClient.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace push {

void PushClient::send_tag(std::string_view key, std::string_view value) {
    tags_.insert_or_assign(std::string(key), std::string(value));
    sent_.emplace_back(key, value);
    base::log_info(fmt::format("push tag {} = {}", key, value));
}

std::optional<std::string> PushClient::tag(std::string_view key) const {
    auto it = tags_.find(key);
    if (it == tags_.end()) return std::nullopt;
    return it->second;
}

}  // namespace push
