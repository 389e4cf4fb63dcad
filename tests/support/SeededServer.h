#pragma once
// The real makers' server for a test, on 127.0.0.1 and a free port, serving the shared seeded
// data root (SharedSeed.h) with the tests' own keys until it goes away. Tests only read through
// it. The interface names no transport: a port, an address and settings that point the app's
// hosts at it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/Settings.h"

namespace server {
class MakersServer;
}

namespace testkit {

class SeededServer {
  public:
    // Seeds the shared root first when it is missing; throws what the seed or the server threw.
    SeededServer();
    ~SeededServer();
    SeededServer(const SeededServer&) = delete;
    SeededServer& operator=(const SeededServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string base_address() const;
    const std::filesystem::path& data_root() const;
    // own_settings() with "main_host", "second_host" and "backup_host" at this server.
    base::Settings settings() const;

  private:
    std::unique_ptr<server::MakersServer> server_;
    int port_ = 0;
};

}  // namespace testkit
