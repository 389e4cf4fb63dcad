#pragma once
// A small HTTP server of a test's own (cpp-httplib) on 127.0.0.1 and a free port, serving on a
// thread of its own from start() until it goes away. start() waits for it to listen within a
// deadline and fails the test, instead of hanging, when it does not. Routes are added to
// server() before start(). A test binary that uses it links cpp-httplib.
#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace testkit {

class HttpTestServer {
  public:
    static constexpr std::chrono::milliseconds kStartLimit{10000};

    HttpTestServer() = default;
    ~HttpTestServer() { stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& server() { return server_; }

    // Binds a free port and serves; a failure when it cannot bind or does not listen in time.
    ::testing::AssertionResult start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return ::testing::AssertionFailure() << "the test server cannot bind";
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        while (!server_.is_running()) {
            if (std::chrono::steady_clock::now() > deadline)
                return ::testing::AssertionFailure() << "the test server did not start listening";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ::testing::AssertionSuccess();
    }
    // Stops serving and joins the thread; safe to call again.
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testkit
