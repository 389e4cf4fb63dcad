#pragma once
// The makers' web server: every site of the data root over HTTP on one port (main host at "/",
// second host under "/second", video backup host under "/backup"). start() binds and serves on
// worker threads until stop() or destruction; the object is not copyable and is used from the
// thread that owns it.
#include <functional>
#include <memory>
#include <stdexcept>

#include "server/ServerConfig.h"

namespace server {

struct ServerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MakersServer {
  public:
    // Opens (creating when missing) every site of config.data_root; throws on I/O or database
    // errors.
    explicit MakersServer(ServerConfig config);
    MakersServer(const MakersServer&) = delete;
    MakersServer& operator=(const MakersServer&) = delete;
    ~MakersServer();

    // Binds config.host:config.port (0 picks a free port) and serves on a thread of its own.
    // Returns the bound port; throws ServerError when the port cannot be bound.
    int start();
    // Binds like start() and then serves on the calling thread until stop() is called from
    // another thread; `on_listening` runs with the port once bound.
    void run(const std::function<void(int port)>& on_listening);
    // Stops serving and waits for the serving thread; safe to call more than once.
    void stop();
    int port() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
