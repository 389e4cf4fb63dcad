#include "server/ServerConfig.h"

#include <fmt/format.h>

namespace server {
namespace {

long long positive(const engine::Settings& settings, std::string_view key, long long fallback) {
    long long value = settings.get_int(key, fallback);
    if (value <= 0) throw engine::SettingsError(fmt::format("setting \"{}\" must be above 0", key));
    return value;
}

}  // namespace

ServerConfig ServerConfig::from_settings(const engine::Settings& settings) {
    ServerConfig config;
    config.url_pw = settings.get_string("vesk_url_pw");
    config.read_timeout = std::chrono::milliseconds(
        positive(settings, "makers_server_read_timeout_ms", config.read_timeout.count()));
    config.write_timeout = std::chrono::milliseconds(
        positive(settings, "makers_server_write_timeout_ms", config.write_timeout.count()));
    config.keep_alive_timeout = std::chrono::seconds(positive(
        settings, "makers_server_keep_alive_timeout_s", config.keep_alive_timeout.count()));
    auto size = [&](std::string_view key, std::size_t fallback) {
        return static_cast<std::size_t>(positive(settings, key, static_cast<long long>(fallback)));
    };
    config.keep_alive_max_requests =
        size("makers_server_keep_alive_max_requests", config.keep_alive_max_requests);
    config.payload_max_bytes = size("makers_server_payload_max_bytes", config.payload_max_bytes);
    config.header_max_count = size("makers_server_header_max_count", config.header_max_count);
    config.header_max_bytes = size("makers_server_header_max_bytes", config.header_max_bytes);
    config.worker_threads = size("makers_server_worker_threads", config.worker_threads);
    return config;
}

}  // namespace server
