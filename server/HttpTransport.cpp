/*
 * Accepts connections on the first lane and deals them out to the lanes in turn, closes late ones
 * on a timer, and winds everything down in stop(). The order is bind(), start(), stop(), and a
 * stopped transport is not started again. Connections are owned by their own callbacks; the
 * transport holds weak pointers, in a map under mutex_ for stop() and in a list per lane for the
 * sweep, so it keeps none of them alive.
 */
#include "server/HttpTransport.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/HttpConnection.h"
#include "server/MakersServer.h"

namespace server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Connections waiting to be accepted, so that many clients may connect at once.
constexpr int kListenBacklog = 1024;
// How long accepting pauses when the process is out of descriptors or memory.
constexpr std::chrono::milliseconds kAcceptRetry{100};

bool out_of_resources(const boost::system::error_code& error) {
    return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
           error == asio::error::no_memory ||
           error == boost::system::errc::too_many_files_open_in_system;
}

}  // namespace

// lanes_ must be declared before acceptor_ and accept_pause_, which run on the first lane's loop;
// hence also one lane at least when io_threads is 0.
HttpTransport::HttpTransport(const ServerConfig& config)
    : config_(config),
      lanes_([&] {
          std::vector<std::unique_ptr<Lane>> lanes;
          for (std::size_t i = 0; i < std::max<std::size_t>(1, config.io_threads); ++i)
              lanes.push_back(std::make_unique<Lane>());
          return lanes;
      }()),
      acceptor_(lanes_.front()->io),
      accept_pause_(lanes_.front()->io),
      workers_(config.worker_threads) {}

HttpTransport::~HttpTransport() {
    stop();
}

int HttpTransport::bind() {
    boost::system::error_code error;
    const auto address = asio::ip::make_address(config_.host, error);
    if (error) throw ServerError(fmt::format("cannot listen on {}: not an address", config_.host));
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(config_.port));
    // Reusing an address only over closed connections; never sharing a port in use.
    acceptor_.open(endpoint.protocol(), error);
    if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    if (!error) acceptor_.bind(endpoint, error);
    if (!error) acceptor_.listen(kListenBacklog, error);
    if (error) {
        acceptor_.close(error);
        throw ServerError(fmt::format("cannot listen on {}:{}", config_.host, config_.port));
    }
    port_ = acceptor_.local_endpoint().port();
    return port_;
}

void HttpTransport::start(const RequestHandler& handler) {
    handler_ = &handler;
    started_ = true;
    asio::post(acceptor_.get_executor(), [this] { accept(); });
    for (auto& lane : lanes_) {
        Lane* l = lane.get();
        asio::post(l->io, [this, l] { sweep(*l); });
        l->thread = std::thread([l] {
            while (true) {
                // An exception thrown by a callback leaves run(), which may be entered again at
                // once and goes on with the remaining work; a normal return means the lane has
                // none left.
                try {
                    l->io.run();
                    return;
                } catch (const std::exception& error) {
                    base::log_error(fmt::format("the server's I/O failed: {}", error.what()));
                }
            }
        });
    }
}

void HttpTransport::accept() {
    Lane& lane = *lanes_[next_lane_];
    next_lane_ = (next_lane_ + 1) % lanes_.size();
    // The new socket belongs to the chosen lane's loop while the callback runs on the acceptor's,
    // lane 0; with three lanes the turns go 0, 1, 2, 0.
    acceptor_.async_accept(
        lane.io, [this, &lane](const boost::system::error_code& error, tcp::socket socket) {
            on_accept(error, std::move(socket), lane);
        });
}

void HttpTransport::on_accept(const boost::system::error_code& error, tcp::socket socket,
                              Lane& lane) {
    if (stopping_ || error == asio::error::operation_aborted) return;
    if (error) {
        // Other failures do not stop accepting; when out of descriptors or memory, an immediate
        // retry would likely fail again in a tight loop.
        if (!out_of_resources(error)) return accept();
        base::log_warning(fmt::format("accepting paused: {}", error.message()));
        accept_pause_.expires_after(kAcceptRetry);
        accept_pause_.async_wait([this](const boost::system::error_code& waited) {
            if (!waited && !stopping_) accept();
        });
        return;
    }
    auto connection = std::make_shared<HttpConnection>(std::move(socket), *this);
    {
        std::lock_guard lock(mutex_);
        connections_.emplace(connection.get(), connection);
    }
    // The list and the socket are used on the lane's thread from here on. The captured pointer
    // keeps the connection alive until start() has begun its first read.
    asio::post(lane.io, [&lane, connection] {
        lane.connections.push_back(connection);
        connection->start();
    });
    accept();
}

void HttpTransport::sweep(Lane& lane) {
    const auto now = std::chrono::steady_clock::now();
    auto& list = lane.connections;
    std::size_t kept = 0;
    // Packs the list in place: of A, a gone B and C, C moves to slot 1 and the list is cut to 2.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto connection = list[i].lock();
        if (!connection) continue;
        connection->close_if_late(now);
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
    lane.sweep.expires_after(kSweepInterval);
    lane.sweep.async_wait([this, &lane](const boost::system::error_code& error) {
        if (!error && sweeping_) sweep(lane);
    });
}

void HttpTransport::delist(HttpConnection* connection) {
    std::lock_guard lock(mutex_);
    connections_.erase(connection);
    if (connections_.empty()) all_closed_.notify_all();
}

// Hands out shared pointers so that callers act without mutex_: a connection destroyed under it
// would call delist() and lock it again.
std::vector<std::shared_ptr<HttpConnection>> HttpTransport::open_connections() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<HttpConnection>> open;
    open.reserve(connections_.size());
    for (auto& [raw, weak] : connections_)
        if (auto connection = weak.lock()) open.push_back(std::move(connection));
    return open;
}

void HttpTransport::stop() {
    if (stopped_.exchange(true)) return;
    stopping_ = true;
    if (!started_) return;
    // The lanes keep running through the grace, even while every request is on a worker.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    for (auto& lane : lanes_)
        busy.push_back(asio::make_work_guard(lane->io));
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        accept_pause_.cancel();
    });
    for (auto& connection : open_connections())
        connection->stop();
    {
        std::unique_lock lock(mutex_);
        all_closed_.wait_for(lock, config_.stop_grace, [this] { return connections_.empty(); });
    }
    for (auto& connection : open_connections())
        connection->force_close();
    sweeping_ = false;
    for (auto& lane : lanes_)
        asio::post(lane->io, [l = lane.get()] { l->sweep.cancel(); });
    // Only now may run() return: the guards are gone, and the cancelled sweep timer no longer
    // renews itself.
    busy.clear();
    for (auto& lane : lanes_)
        lane->thread.join();
    // Work still on the workers ends, and what it hands back meets closed connections.
    workers_.join();
    // Results the workers posted after the lanes' threads ended are run here on the calling
    // thread; run() needs restart() first, since it returned for lack of work. This lets
    // connections go while the transport they refer to still exists.
    for (auto& lane : lanes_) {
        lane->io.restart();
        lane->io.run();
    }
}

}  // namespace server
