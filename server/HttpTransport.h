#pragma once
// The makers' server's HTTP/1.1 transport: Boost.Beast over Boost.Asio. A few I/O threads serve
// every open connection, each thread its own event loop (a lane) with the connections handed to
// it, so lanes share no lock on the way of a request; the handlers run on a worker pool of their
// own, so database and file work never holds up the bytes of other connections. Each connection
// has a deadline for its header block, one for its body and one for its next request
// (HttpConnection.h); a lane looks for connections past their deadline every kSweepInterval and
// closes them. stop() stops accepting, lets running requests finish within the stop grace, then
// closes what is left and returns once every thread is done.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/RequestHandler.h"
#include "server/ServerConfig.h"

namespace server {

class HttpConnection;

// How often a lane looks for connections past their deadline.
inline constexpr std::chrono::milliseconds kSweepInterval{100};

class HttpTransport {
  public:
    explicit HttpTransport(const ServerConfig& config);
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;
    ~HttpTransport();

    // Binds config.host:config.port (0 picks a free port); the bound port. Throws ServerError.
    int bind();
    // Starts accepting and serving with `handler`, which must outlive the transport's threads.
    void start(const RequestHandler& handler);
    // Safe to call more than once and from any thread but the transport's own.
    void stop();
    int port() const { return port_; }

    // For the connections.
    const ServerConfig& config() const { return config_; }
    const RequestHandler& handler() const { return *handler_; }
    boost::asio::thread_pool& workers() { return workers_; }
    bool stopping() const { return stopping_; }
    void delist(HttpConnection* connection);

  private:
    // One I/O thread with its event loop and the connections it serves.
    struct Lane {
        boost::asio::io_context io{1};
        boost::asio::steady_timer sweep{io};
        std::vector<std::weak_ptr<HttpConnection>> connections;  // touched on its thread only
        std::thread thread;
    };

    void accept();
    void on_accept(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket,
                   Lane& lane);
    void sweep(Lane& lane);
    std::vector<std::shared_ptr<HttpConnection>> open_connections();

    const ServerConfig config_;
    const RequestHandler* handler_ = nullptr;
    std::atomic<int> port_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> stopped_{false};
    std::atomic<bool> sweeping_{true};
    bool started_ = false;

    std::mutex mutex_;
    std::condition_variable all_closed_;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> connections_;

    std::vector<std::unique_ptr<Lane>> lanes_;
    std::size_t next_lane_ = 0;  // the acceptor's, on lane 0
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer accept_pause_;
    boost::asio::thread_pool workers_;
};

}  // namespace server
