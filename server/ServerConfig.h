#pragma once
// Everything a makers' server is started with: where its data lives, where it listens, its
// limits and timeouts, and the keys of the build it checks requests with. The limits are named
// here with their defaults; settings of the same names replace them.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/base/Settings.h"
#include "server/HandlerSettings.h"

namespace server {

// The environment variable whose value, when set, replaces the setting "admin_token".
inline constexpr const char* kAdminTokenVariable = "MAKERS_ADMIN_TOKEN";

struct ServerConfig {
    std::filesystem::path data_root;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port

    std::string url_pw;                  // setting "vesk_url_pw"
    std::string admin_token;             // setting "admin_token", or MAKERS_ADMIN_TOKEN
    std::string zip_password;            // setting "pelto_zip_pw"
    std::string advert_ios_check = "1";  // "makers_server_advert_ios_check"
    UploadLimits uploads;

    std::chrono::milliseconds read_timeout{5000};   // "makers_server_read_timeout_ms"
    std::chrono::milliseconds write_timeout{5000};  // "makers_server_write_timeout_ms"
    std::chrono::seconds keep_alive_timeout{5};     // "makers_server_keep_alive_timeout_s"
    std::size_t keep_alive_max_requests = 1000;     // "makers_server_keep_alive_max_requests"
    std::size_t payload_max_bytes = 256u << 20;     // "makers_server_payload_max_bytes"
    std::size_t header_max_count = 64;              // "makers_server_header_max_count"
    std::size_t header_max_bytes = 16u << 10;       // "makers_server_header_max_bytes"
    std::size_t worker_threads = 64;                // "makers_server_worker_threads"

    // The defaults above, replaced by whatever `settings` holds (and the admin token by the
    // environment); throws base::SettingsError for a value of the wrong type or out of range.
    static ServerConfig from_settings(const base::Settings& settings);

    HandlerSettings handler_settings() const;
};

}  // namespace server
