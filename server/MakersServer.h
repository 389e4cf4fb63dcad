#pragma once
// The makers' web server: every site of the data root over HTTP on one port (main host at "/",
// second host under "/second", video backup host under "/backup"), on the event-driven
// transport of HttpTransport.h. Opening a data root empties its scratch folders, so nothing a
// crash left half written stays. start() binds and serves on threads of its own until stop() or
// destruction; the object is not copyable and is used from the thread that owns it, except
// stop(), which any other thread may call (a signal-waiting thread does).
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

    // Binds config.host:config.port (0 picks a free port) and serves. Returns the bound port;
    // throws ServerError when the port cannot be bound.
    int start();
    // Stops accepting, lets running requests finish within the stop grace, closes what is left
    // and waits for every thread; safe to call more than once.
    void stop();
    int port() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace server
