/*
 * Turns the settings into the limits, deadlines and keys a server runs with, and later hands the
 * request handlers their share. Reading starts from a default-built ServerConfig and passes each
 * numeric field's current value in as the fallback, so an absent setting leaves the default
 * standing. Every number goes through one check that throws on zero or below, before a config is
 * returned. The data root, host, port and own_host_only are not read here and keep their defaults
 * until the caller sets them.
 */
#include "server/ServerConfig.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

namespace server {
namespace {

// The check covers the fallback too, so a default of 0 would throw when the setting is absent.
long long positive(const base::Settings& settings, std::string_view key, long long fallback) {
    long long value = settings.get_int(key, fallback);
    if (value <= 0) throw base::SettingsError(fmt::format("setting \"{}\" must be above 0", key));
    return value;
}

// The setting is counted in the unit of the fallback's type: 5000 means 5 seconds for a
// milliseconds field but over 83 minutes for a seconds field. Changing a field's unit changes the
// meaning of its setting.
template <class Duration>
Duration duration(const base::Settings& settings, std::string_view key, Duration fallback) {
    return Duration(positive(settings, key, fallback.count()));
}

}  // namespace

std::size_t default_io_threads() {
    constexpr std::size_t kFewest = 2;
    constexpr std::size_t kMost = 8;
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 2.
    // With 12 cores the result is 6, with 32 it is 8.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, kFewest, kMost);
}

ServerConfig ServerConfig::from_settings(const base::Settings& settings) {
    ServerConfig config;
    config.url_pw = settings.get_string("vesk_url_pw");
    const char* token = std::getenv(kAdminTokenVariable);
    config.admin_token = token != nullptr ? std::string(token) : settings.get_string("admin_token");
    config.zip_password = settings.get_string("pelto_zip_pw");
    config.advert_ios_check =
        settings.get_string("makers_server_advert_ios_check", config.advert_ios_check);
    config.header_timeout =
        duration(settings, "makers_server_header_timeout_ms", config.header_timeout);
    config.body_timeout = duration(settings, "makers_server_body_timeout_s", config.body_timeout);
    config.write_timeout =
        duration(settings, "makers_server_write_timeout_ms", config.write_timeout);
    config.keep_alive_timeout =
        duration(settings, "makers_server_keep_alive_timeout_s", config.keep_alive_timeout);
    config.linger_timeout = duration(settings, "makers_server_linger_ms", config.linger_timeout);
    config.stop_grace = duration(settings, "makers_server_stop_grace_ms", config.stop_grace);
    // The fallback also carries the type: the checked number is cast back to the type of the field
    // it came from.
    auto size = [&](std::string_view key, auto fallback) {
        return static_cast<decltype(fallback)>(
            positive(settings, key, static_cast<long long>(fallback)));
    };
    config.keep_alive_max_requests =
        size("makers_server_keep_alive_max_requests", config.keep_alive_max_requests);
    config.header_max_count = size("makers_server_header_max_count", config.header_max_count);
    config.header_max_bytes = size("makers_server_header_max_bytes", config.header_max_bytes);
    config.target_max_bytes = size("makers_server_target_max_bytes", config.target_max_bytes);
    config.io_threads = size("makers_server_io_threads", config.io_threads);
    config.worker_threads = size("makers_server_worker_threads", config.worker_threads);
    FormLimits& forms = config.forms;
    forms.small_max_bytes = size("makers_server_small_form_max_bytes", forms.small_max_bytes);
    forms.write_max_bytes = size("makers_server_write_form_max_bytes", forms.write_max_bytes);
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

HandlerSettings ServerConfig::handler_settings(std::string own_base) const {
    // The values are matched by position, so their order must follow the fields of
    // HandlerSettings; two swapped strings would still compile.
    return {url_pw,  admin_token, zip_password,       advert_ios_check,
            uploads, forms,       std::move(own_base)};
}

}  // namespace server
