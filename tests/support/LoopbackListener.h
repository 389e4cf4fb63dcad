#pragma once
// The listening part of a test's own TCP server on 127.0.0.1 and a free port: every connection
// it accepts goes to the owner's handler, on the accepting thread; the sockets and threads the
// owner makes for it are kept here, so stop() (or the destructor) stops accepting, cuts every
// connection and joins every thread. listen() fails the test, instead of hanging, when it cannot
// bind. Header-only; the owner stops it before the state its threads use goes away.
#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

namespace testkit {

class LoopbackListener {
  public:
    using Socket = boost::asio::ip::tcp::socket;
    using Handler = std::function<void(const std::shared_ptr<Socket>&)>;

    LoopbackListener() : acceptor_(io_) {}
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener() { stop(); }

    // Binds a free port and hands each accepted connection to `on_accept`; `what` names the
    // listener in the failure.
    ::testing::AssertionResult listen(Handler on_accept, const std::string& what) {
        namespace asio = boost::asio;
        boost::system::error_code error;
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol(), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) return ::testing::AssertionFailure() << what << " cannot listen";
        port_ = acceptor_.local_endpoint().port();
        accepting_ = std::thread([this, on_accept = std::move(on_accept)] {
            while (!stopping_) {
                auto socket = open_socket();
                boost::system::error_code refused;
                acceptor_.accept(*socket, refused);
                if (refused || stopping_) return;
                on_accept(socket);
            }
        });
        return ::testing::AssertionSuccess();
    }

    int port() const { return port_; }
    bool stopping() const { return stopping_; }

    // A socket that stop() cuts.
    std::shared_ptr<Socket> open_socket() {
        auto socket = std::make_shared<Socket>(io_);
        std::lock_guard lock(mutex_);
        sockets_.push_back(socket);
        return socket;
    }
    // Runs `work` on a thread of its own, which stop() joins.
    void run(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(work));
    }

    // Stops accepting, cuts every connection and joins every thread; safe to call again.
    void stop() {
        if (!accepting_.joinable()) return;
        stopping_ = true;
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        accepting_.join();
        {
            std::lock_guard lock(mutex_);
            for (auto& socket : sockets_)
                ::shutdown(socket->native_handle(), SHUT_RDWR);
        }
        for (std::thread& thread : threads_)
            thread.join();
    }

  private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread accepting_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Socket>> sockets_;
    std::vector<std::thread> threads_;
};

}  // namespace testkit
