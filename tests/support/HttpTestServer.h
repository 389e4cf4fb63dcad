#pragma once
// A small HTTP server of a test's own on 127.0.0.1 and a free port (Boost.Beast), for tests of
// HTTP clients and players. Routes by path prefix (the longest wins) are added with route()
// before start(), each a function from the request to its reply; a reply may send its body in
// pieces with a pause between them (slow transfers), and a whole body answers "Range: bytes=N-"
// or "bytes=N-M" with its part, as players ask when they seek. start() fails the test, instead
// of hanging, when the server cannot listen. Keep-alive, one thread a connection; stop() (or the
// destructor) stops accepting, cuts every connection and joins every thread. Header-only.
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>

#include <gtest/gtest.h>

#include "tests/support/LoopbackListener.h"

namespace testkit {

struct HttpTestRequest {
    std::string method;
    std::string target;  // as sent, query included
    std::string path;    // without the query
    std::string content_type;
    std::string body;
    std::string range;
};

struct HttpTestReply {
    int status = 200;
    std::string content_type = "text/plain";
    std::string body;
    // Set: the body is `piece_count` pieces of `piece`, sent `pause` apart while `go_on` holds.
    std::size_t piece_count = 0;
    std::string piece;
    std::chrono::milliseconds pause{0};
    // Called when the client went away before every piece was sent.
    std::function<void()> abandoned;

    static HttpTestReply of(int status, std::string content_type, std::string body) {
        HttpTestReply reply;
        reply.status = status;
        reply.content_type = std::move(content_type);
        reply.body = std::move(body);
        return reply;
    }
};

class HttpTestServer {
  public:
    using Route = std::function<HttpTestReply(const HttpTestRequest&)>;

    HttpTestServer() = default;
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;
    ~HttpTestServer() { stop(); }

    // Before start(): requests whose path starts with `prefix` are answered by `answer`.
    void route(std::string prefix, Route answer) { routes_[std::move(prefix)] = std::move(answer); }

    // Binds a free port and serves; a failure when it cannot bind.
    ::testing::AssertionResult start() {
        return listener_.listen(
            [this](const std::shared_ptr<LoopbackListener::Socket>& socket) {
                listener_.run([this, socket] { serve(*socket); });
            },
            "the test server");
    }
    // Stops serving and joins every thread; safe to call again.
    void stop() { listener_.stop(); }

    int port() const { return listener_.port(); }
    // "http://127.0.0.1:PORT" + path
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }
    // Every request's path, in the order they came.
    std::vector<std::string> asked() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

  private:
    const Route* route_for(const std::string& path) const {
        const Route* found = nullptr;
        std::size_t longest = 0;
        for (const auto& [prefix, route] : routes_)
            if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() >= longest) {
                found = &route;
                longest = prefix.size();
            }
        return found;
    }

    void serve(boost::asio::ip::tcp::socket& socket) {
        namespace asio = boost::asio;
        namespace bhttp = boost::beast::http;
        boost::beast::flat_buffer buffer;
        while (!listener_.stopping()) {
            bhttp::request_parser<bhttp::string_body> parser;
            parser.body_limit(1u << 30);
            boost::system::error_code error;
            bhttp::read(socket, buffer, parser, error);
            if (error) return;
            const auto& message = parser.get();
            HttpTestRequest request{std::string(message.method_string()),
                                    std::string(message.target()),
                                    "",
                                    std::string(message[bhttp::field::content_type]),
                                    message.body(),
                                    std::string(message[bhttp::field::range])};
            request.path = request.target.substr(0, request.target.find('?'));
            {
                std::lock_guard lock(mutex_);
                asked_.push_back(request.path);
            }
            const Route* route = route_for(request.path);
            HttpTestReply reply =
                route ? (*route)(request) : HttpTestReply::of(404, "text/plain", "");
            const bool head = request.method == "HEAD";
            std::string extra = cut_to_range(request.range, reply);
            const std::size_t length =
                reply.piece_count > 0 ? reply.piece_count * reply.piece.size() : reply.body.size();
            std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                               " X\r\nContent-Type: " + reply.content_type +
                               "\r\nContent-Length: " + std::to_string(length) + "\r\n" + extra +
                               "\r\n";
            if (!head && reply.piece_count == 0) text += reply.body;
            asio::write(socket, asio::buffer(text), error);
            for (std::size_t i = 0; !head && !error && i < reply.piece_count; ++i) {
                std::this_thread::sleep_for(reply.pause);
                if (listener_.stopping()) return;
                asio::write(socket, asio::buffer(reply.piece), error);
                if (error && reply.abandoned) reply.abandoned();
            }
            if (error || !message.keep_alive()) return;
        }
    }

    // Cuts a whole 200 body to the range asked; the header lines that say so.
    static std::string cut_to_range(const std::string& range, HttpTestReply& reply) {
        if (reply.status != 200 || reply.piece_count > 0) return "";
        std::string extra = "Accept-Ranges: bytes\r\n";
        unsigned long long first = 0;
        unsigned long long last = 0;
        const std::size_t size = reply.body.size();
        int read = std::sscanf(range.c_str(), "bytes=%llu-%llu", &first, &last);
        if (read < 1 || size == 0) return extra;
        if (read < 2 || last >= size) last = size - 1;
        if (first > last) {
            reply = HttpTestReply::of(416, reply.content_type, "");
            return "Content-Range: bytes */" + std::to_string(size) + "\r\n";
        }
        reply.status = 206;
        reply.body = reply.body.substr(first, last - first + 1);
        return extra + "Content-Range: bytes " + std::to_string(first) + "-" +
               std::to_string(last) + "/" + std::to_string(size) + "\r\n";
    }

    std::map<std::string, Route> routes_;
    mutable std::mutex mutex_;  // guards asked_
    std::vector<std::string> asked_;
    LoopbackListener listener_;
};

}  // namespace testkit
