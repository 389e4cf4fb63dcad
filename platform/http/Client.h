#pragma once
// The HTTP client over libcurl's multi interface. Requests start at once and make progress only
// inside poll(), so every state change happens on the thread that polls. Each call returns the
// request's one handle (Pending.h): the request lives exactly as long as its handle, and the
// client keeps a request's transfer only while its handle holds it running. Request bodies are
// never logged; a logged address loses its query.
//
// Scene code reaches the engine's client, http::client(engine): made on first use from the
// engine's configuration (its settings hold the options below), polled in the polling stage of
// every frame of that engine (Engine.h), destroyed with the engine after its objects. A client
// made directly is polled by its owner.
//
//   http::Pending reply = http::client(engine()).post_form(url, {{"pw", pw}});
//   co_await http::wait(reply);
//   if (!reply.is_error()) use(reply.body());
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/http/Pending.h"

namespace engine {
class Engine;
}

namespace http {

struct ClientOptions {
    std::chrono::milliseconds connect_timeout{10000};  // "http_connect_timeout_ms"
    std::chrono::seconds stall_timeout{30};      // "http_stall_timeout_s": no byte moved this long
    std::chrono::milliseconds total_timeout{0};  // "http_total_timeout_ms"; 0: none
    std::size_t max_response_bytes = 1u << 30;   // "http_max_response_bytes"
    std::uint64_t max_download_bytes = std::uint64_t{8} << 30;  // "http_max_download_bytes"
    long max_redirects = 5;                                     // "http_max_redirects"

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
    // A client of its own, polled by whoever owns it.
    explicit Client(ClientOptions options = ClientOptions());
    // The engine's client (what http::client(engine) makes): options from the engine's
    // settings (throws base::SettingsError), poll() in every frame's polling stage.
    explicit Client(engine::Engine& engine);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    // Requests still running end as failed ("client closed"); their handles stay readable.
    ~Client();

    // An address that is not "http://" or "https://" with a host (the placeholders "...." and
    // "..." included) gives a request that has already failed.
    Pending get(std::string url);
    Pending head(std::string url);
    // application/x-www-form-urlencoded, the fields in the order given, repeats kept.
    Pending post_form(std::string url, const std::vector<FormField>& fields);
    // multipart/form-data, the parts in the order given.
    Pending post_multipart(std::string url, const std::vector<Part>& parts);
    // A GET whose body goes to `file` (created, or emptied) as it arrives, never held in memory:
    // body() stays empty and download_progress() follows the transfer. The file holds the
    // whole body once the request is answered with a status below 400; after a failure, a
    // cancel or an error status it is removed. Larger than max_download_bytes fails.
    Pending download(std::string url, std::filesystem::path file);

    // Moves every running request on, without blocking; ends those that are over.
    void poll();
    // Transfers the client holds: requests running whose handles live.
    std::size_t running() const;

  private:
    friend class Request;
    struct Impl;
    // The request's transfer goes now (its handle cancelled it or is gone).
    void drop(Request& request);

    std::unique_ptr<Impl> impl_;
};

// The url-encoded text of the fields ("a=1&b=x%20y"), as post_form sends it.
std::string encode_form(const std::vector<FormField>& fields);

// The engine's client (engine.local<Client>()).
Client& client(engine::Engine& engine);

}  // namespace http
