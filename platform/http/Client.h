#pragma once
// The HTTP client over libcurl's multi interface. Requests start at once and make progress only
// inside poll(), which the frame calls once per frame (EngineHook.h), so every callback and every
// state change happens on the frame's thread. A request stays alive while it runs even when its
// caller drops it. Request bodies are never logged; a logged address loses its query.
//
//   auto reply = http::client().post_form(url, {{"pw", pw}});
//   co_await engine::wait_done(*reply);
//   if (!reply->is_error()) use(reply->body());
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/http/Request.h"

namespace http {

struct ClientOptions {
    std::chrono::milliseconds connect_timeout{10000};  // "http_connect_timeout_ms"
    std::chrono::seconds stall_timeout{30};      // "http_stall_timeout_s": no byte moved this long
    std::chrono::milliseconds total_timeout{0};  // "http_total_timeout_ms"; 0: none
    std::size_t max_response_bytes = 1u << 30;   // "http_max_response_bytes"
    long max_redirects = 5;                      // "http_max_redirects"

    // The defaults above, replaced by the settings of those names; throws base::SettingsError.
    static ClientOptions from_settings(const base::Settings& settings);
};

struct FormField {
    std::string name;
    std::string value;
};

// One part of a multipart form: a text field, or a file when `file_name` is set.
struct Part {
    std::string name;
    std::string data;
    std::string file_name;
    std::string content_type;

    static Part text(std::string name, std::string value);
    static Part file(std::string name, std::string file_name, std::string content_type,
                     std::string bytes);
};

class Client {
  public:
    explicit Client(ClientOptions options = ClientOptions());
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // Requests still running end as failed ("client closed").
    ~Client();

    // An address that is not "http://" or "https://" with a host (the placeholders "...." and
    // "..." included) gives a request that has already failed.
    std::shared_ptr<Request> get(std::string url);
    std::shared_ptr<Request> head(std::string url);
    // application/x-www-form-urlencoded, the fields in the order given, repeats kept.
    std::shared_ptr<Request> post_form(std::string url, const std::vector<FormField>& fields);
    // multipart/form-data, the parts in the order given.
    std::shared_ptr<Request> post_multipart(std::string url, const std::vector<Part>& parts);

    // Moves every running request on, without blocking; ends those that are over.
    void poll();
    std::size_t running() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The url-encoded text of the fields ("a=1&b=x%20y"), as post_form sends it.
std::string encode_form(const std::vector<FormField>& fields);

// The process's client, made from base::settings() on first use.
Client& client();

}  // namespace http
