#pragma once
// A TCP relay on 127.0.0.1 in front of a local server that passes the server's answers on at a
// fixed pace, so a download spans many frames however fast or loaded the machine is: for tests
// that act part-way through a transfer. Requests go through unpaced.
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

namespace testkit {

class SlowRelay {
  public:
    // At most `slice_bytes` of an answer every `pause`.
    SlowRelay(std::size_t slice_bytes, std::chrono::milliseconds pause)
        : slice_bytes_(slice_bytes), pause_(pause), acceptor_(io_) {}
    SlowRelay(const SlowRelay&) = delete;
    SlowRelay& operator=(const SlowRelay&) = delete;
    ~SlowRelay() { stop(); }

    // Relays to `target` ("http://127.0.0.1:PORT"); its own base address is base() after.
    ::testing::AssertionResult start(const std::string& target) {
        namespace asio = boost::asio;
        const std::size_t colon = target.rfind(':');
        if (colon == std::string::npos)
            return ::testing::AssertionFailure() << "no port in " << target;
        target_port_ = static_cast<unsigned short>(std::stoi(target.substr(colon + 1)));
        boost::system::error_code error;
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
        acceptor_.open(endpoint.protocol(), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) return ::testing::AssertionFailure() << "the relay cannot listen";
        port_ = acceptor_.local_endpoint().port();
        accepting_ = std::thread([this] { accept_loop(); });
        return ::testing::AssertionSuccess();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Stops relaying and joins every thread; safe to call again.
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
    using Socket = boost::asio::ip::tcp::socket;

    void accept_loop() {
        namespace asio = boost::asio;
        while (!stopping_) {
            auto client = std::make_shared<Socket>(io_);
            boost::system::error_code error;
            acceptor_.accept(*client, error);
            if (error || stopping_) return;
            auto server = std::make_shared<Socket>(io_);
            server->connect({asio::ip::make_address("127.0.0.1"), target_port_}, error);
            std::lock_guard lock(mutex_);
            sockets_.push_back(client);
            sockets_.push_back(server);
            if (error) {
                ::shutdown(client->native_handle(), SHUT_RDWR);
                continue;
            }
            threads_.emplace_back([this, client, server] { pass(*client, *server, 0, {}); });
            threads_.emplace_back(
                [this, client, server] { pass(*server, *client, slice_bytes_, pause_); });
        }
    }

    // Copies `from` to `to` until either ends, `slice` bytes at a time when paced (0: as read).
    void pass(Socket& from, Socket& to, std::size_t slice, std::chrono::milliseconds pause) {
        std::array<char, 64 * 1024> buffer{};
        const std::size_t most = slice == 0 ? buffer.size() : std::min(slice, buffer.size());
        boost::system::error_code error;
        while (!stopping_) {
            const std::size_t got = from.read_some(boost::asio::buffer(buffer.data(), most), error);
            if (error) break;
            boost::asio::write(to, boost::asio::buffer(buffer.data(), got), error);
            if (error) break;
            if (slice > 0) std::this_thread::sleep_for(pause);
        }
        ::shutdown(from.native_handle(), SHUT_RDWR);
        ::shutdown(to.native_handle(), SHUT_RDWR);
    }

    const std::size_t slice_bytes_;
    const std::chrono::milliseconds pause_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    unsigned short target_port_ = 0;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread accepting_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Socket>> sockets_;
    std::vector<std::thread> threads_;
};

}  // namespace testkit
