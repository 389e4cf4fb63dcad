#include "server/ServerConfig.h"

#include <cstdlib>

#include <fmt/format.h>

namespace server {
namespace {

long long positive(const base::Settings& settings, std::string_view key, long long fallback) {
    long long value = settings.get_int(key, fallback);
    if (value <= 0) throw base::SettingsError(fmt::format("setting \"{}\" must be above 0", key));
    return value;
}

}  // namespace

ServerConfig ServerConfig::from_settings(const base::Settings& settings) {
    ServerConfig config;
    config.url_pw = settings.get_string("vesk_url_pw");
    const char* token = std::getenv(kAdminTokenVariable);
    config.admin_token = token != nullptr ? std::string(token) : settings.get_string("admin_token");
    config.zip_password = settings.get_string("pelto_zip_pw");
    config.advert_ios_check =
        settings.get_string("makers_server_advert_ios_check", config.advert_ios_check);
    config.read_timeout = std::chrono::milliseconds(
        positive(settings, "makers_server_read_timeout_ms", config.read_timeout.count()));
    config.write_timeout = std::chrono::milliseconds(
        positive(settings, "makers_server_write_timeout_ms", config.write_timeout.count()));
    config.keep_alive_timeout = std::chrono::seconds(positive(
        settings, "makers_server_keep_alive_timeout_s", config.keep_alive_timeout.count()));
    auto size = [&](std::string_view key, auto fallback) {
        return static_cast<decltype(fallback)>(
            positive(settings, key, static_cast<long long>(fallback)));
    };
    config.keep_alive_max_requests =
        size("makers_server_keep_alive_max_requests", config.keep_alive_max_requests);
    config.payload_max_bytes = size("makers_server_payload_max_bytes", config.payload_max_bytes);
    config.header_max_count = size("makers_server_header_max_count", config.header_max_count);
    config.header_max_bytes = size("makers_server_header_max_bytes", config.header_max_bytes);
    config.worker_threads = size("makers_server_worker_threads", config.worker_threads);
    UploadLimits& uploads = config.uploads;
    uploads.picture_max_bytes = size("makers_server_picture_max_bytes", uploads.picture_max_bytes);
    uploads.study_file_max_bytes =
        size("makers_server_study_file_max_bytes", uploads.study_file_max_bytes);
    uploads.archive_max_bytes = size("makers_server_archive_max_bytes", uploads.archive_max_bytes);
    uploads.unpacked_max_bytes =
        size("makers_server_unpacked_max_bytes", uploads.unpacked_max_bytes);
    uploads.unpacked_max_entries =
        size("makers_server_unpacked_max_entries", uploads.unpacked_max_entries);
    return config;
}

HandlerSettings ServerConfig::handler_settings() const {
    return {url_pw, admin_token, zip_password, advert_ios_check, uploads};
}

}  // namespace server
