#pragma once
// A blocking HTTP client for tests that talk to a server on 127.0.0.1: the project's own client
// (platform/http) polled until the request ends, with a deadline on every request, so a test that
// gets no answer fails instead of hanging. Header-only.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Client.h"
#include "platform/http/Pending.h"

namespace testkit {

struct HttpReply {
    long status = 0;
    std::string body;
    http::Pending request;

    // The last value of a response header, or the empty text.
    std::string header(std::string_view name) const { return request.header(name).value_or(""); }
};

class BlockingHttp {
  public:
    static constexpr std::chrono::seconds kDefaultDeadline{30};

    explicit BlockingHttp(int port, std::chrono::milliseconds deadline = kDefaultDeadline)
        : base_("http://127.0.0.1:" + std::to_string(port)), deadline_(deadline) {}

    // Each answers nothing when no answer came (a transport failure or the deadline).
    std::optional<HttpReply> get(const std::string& path) {
        return finish(client_.get(base_ + path));
    }
    std::optional<HttpReply> head(const std::string& path) {
        return finish(client_.head(base_ + path));
    }
    std::optional<HttpReply> post(const std::string& path,
                                  const std::vector<http::FormField>& fields) {
        return finish(client_.post_form(base_ + path, fields));
    }
    std::optional<HttpReply> post_multipart(const std::string& path,
                                            const std::vector<http::Part>& parts) {
        return finish(client_.post_multipart(base_ + path, parts));
    }

  private:
    std::optional<HttpReply> finish(http::Pending request) {
        const auto until = std::chrono::steady_clock::now() + deadline_;
        while (!request.is_done() && std::chrono::steady_clock::now() < until) {
            client_.poll();
            if (!request.is_done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (!request.is_done()) request.cancel();
        if (request.status() == 0) return std::nullopt;
        HttpReply reply{request.status(), request.body(), {}};
        reply.request = std::move(request);
        return reply;
    }

    std::string base_;
    std::chrono::milliseconds deadline_;
    http::Client client_;
};

}  // namespace testkit
