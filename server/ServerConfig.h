#pragma once
// Everything a makers' server is started with: where its data lives, where it listens, its
// limits and deadlines, and the keys of the build it checks requests with. The limits are named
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

std::size_t default_io_threads();

struct ServerConfig {
    std::filesystem::path data_root;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port

    std::string url_pw;                  // setting "vesk_url_pw"
    std::string admin_token;             // setting "admin_token", or MAKERS_ADMIN_TOKEN
    std::string zip_password;            // setting "pelto_zip_pw"
    std::string advert_ios_check = "1";  // "makers_server_advert_ios_check"
    UploadLimits uploads;
    FormLimits forms;

    // Threads that move bytes for every connection (half the cores, from 2 to 8), and threads
    // that run the handlers.
    std::size_t io_threads = default_io_threads();  // "makers_server_io_threads"
    std::size_t worker_threads = 4;                 // "makers_server_worker_threads"

    // A request's whole header block, from its first byte, must come within this.
    std::chrono::milliseconds header_timeout{10000};  // "makers_server_header_timeout_ms"
    // A request's whole body, from the end of its headers, must come within this.
    std::chrono::seconds body_timeout{300};  // "makers_server_body_timeout_s"
    // Each piece of an answer must be taken by the client within this.
    std::chrono::milliseconds write_timeout{5000};  // "makers_server_write_timeout_ms"
    // How long a connection may wait for its next request.
    std::chrono::seconds keep_alive_timeout{5};  // "makers_server_keep_alive_timeout_s"
    std::size_t keep_alive_max_requests = 1000;  // "makers_server_keep_alive_max_requests"
    std::size_t header_max_count = 64;           // "makers_server_header_max_count"
    std::size_t header_max_bytes = 16u << 10;    // "makers_server_header_max_bytes"
    std::size_t target_max_bytes = 8u << 10;     // "makers_server_target_max_bytes"
    // After an answer that ends a connection early, what the client still sends is read and
    // dropped for up to this long, so that it sees the answer rather than a reset.
    std::chrono::milliseconds linger_timeout{2000};  // "makers_server_linger_ms"
    // On stop, running requests may finish for this long before their connections are closed.
    std::chrono::milliseconds stop_grace{3000};  // "makers_server_stop_grace_ms"

    // Serve only the app on this machine: a request whose Host is not this server's own
    // loopback address and port, or that carries an Origin (a page in a browser), is refused
    // with 403 from its header block. The embedded server sets it.
    bool own_host_only = false;

    // The defaults above, replaced by whatever `settings` holds (and the admin token by the
    // environment); throws base::SettingsError for a value of the wrong type or out of range.
    static ServerConfig from_settings(const base::Settings& settings);

    // The handler's part; `own_base` is the server's bound address ("http://host:port").
    HandlerSettings handler_settings(std::string own_base) const;
};

}  // namespace server
