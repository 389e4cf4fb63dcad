#pragma once
// The makers' server the app runs for itself when its settings name no host: on first use it
// seeds a data root in the persistent data folder ("makers_server"; videos and pictures made for
// it are kept in the temporary cache folder), serves it on 127.0.0.1 and points the settings
// "main_host", "second_host" and "backup_host" at it. The port is kept beside the data root and
// taken again at the next start when it is free; when it is not, another is taken and the
// seeded fallback-video list follows. Its admin token is made when it seeds (or when none is
// kept) and kept in the persistent data folder as "makers_server.admin_token" (the token on one
// line, readable by the owner only); the setting "admin_token" is pointed at it too, so the app's
// tools send it. It serves the app alone: a request whose Host is not its own loopback address
// and port, or that comes from a page in a browser (it carries an Origin), is refused with 403
// from its header block. Serving stops when the object is destroyed.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/Settings.h"

namespace server {
class MakersServer;
}

namespace app {

struct EmbeddedServerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class EmbeddedServer {
  public:
    // True when none of the three host settings is set.
    static bool wanted(const base::Settings& settings);

    // Seeds when needed, starts serving and sets the host settings in `settings`. Throws
    // EmbeddedServerError saying what failed (seeding, the data root, the port).
    explicit EmbeddedServer(base::Settings& settings);
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;
    ~EmbeddedServer();

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string base_address() const;
    const std::filesystem::path& data_root() const { return data_root_; }

  private:
    std::unique_ptr<server::MakersServer> server_;
    std::filesystem::path data_root_;
    int port_ = 0;
};

}  // namespace app
