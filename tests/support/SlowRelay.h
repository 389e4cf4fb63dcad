#pragma once
// A TCP relay on 127.0.0.1 in front of a local server that passes the server's answers on at a
// fixed pace, so a download spans many frames however fast or loaded the machine is: for tests
// that act part-way through a transfer. Requests go through unpaced.
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>

#include "tests/support/LoopbackListener.h"

namespace testkit {

class SlowRelay {
  public:
    // At most `slice_bytes` of an answer every `pause`.
    SlowRelay(std::size_t slice_bytes, std::chrono::milliseconds pause)
        : slice_bytes_(slice_bytes), pause_(pause) {}
    SlowRelay(const SlowRelay&) = delete;
    SlowRelay& operator=(const SlowRelay&) = delete;
    ~SlowRelay() { stop(); }

    // Relays to `target` ("http://127.0.0.1:PORT"); its own base address is base() after.
    ::testing::AssertionResult start(const std::string& target) {
        const std::size_t colon = target.rfind(':');
        if (colon == std::string::npos)
            return ::testing::AssertionFailure() << "no port in " << target;
        target_port_ = static_cast<unsigned short>(std::stoi(target.substr(colon + 1)));
        return listener_.listen([this](const std::shared_ptr<Socket>& client) { relay(client); },
                                "the relay");
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(listener_.port()); }

    // Stops relaying and joins every thread; safe to call again.
    void stop() { listener_.stop(); }

  private:
    using Socket = LoopbackListener::Socket;

    void relay(const std::shared_ptr<Socket>& client) {
        auto server = listener_.open_socket();
        boost::system::error_code error;
        server->connect({boost::asio::ip::make_address("127.0.0.1"), target_port_}, error);
        if (error) {
            ::shutdown(client->native_handle(), SHUT_RDWR);
            return;
        }
        listener_.run([this, client, server] { pass(*client, *server, 0, {}); });
        listener_.run([this, client, server] { pass(*server, *client, slice_bytes_, pause_); });
    }

    // Copies `from` to `to` until either ends, `slice` bytes at a time when paced (0: as read).
    void pass(Socket& from, Socket& to, std::size_t slice, std::chrono::milliseconds pause) {
        std::array<char, 64 * 1024> buffer{};
        const std::size_t most = slice == 0 ? buffer.size() : std::min(slice, buffer.size());
        boost::system::error_code error;
        while (!listener_.stopping()) {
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
    unsigned short target_port_ = 0;
    LoopbackListener listener_;
};

}  // namespace testkit
