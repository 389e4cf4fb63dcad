#include "server/MakersServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <thread>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/RequestHandler.h"
#include "server/Sites.h"

namespace server {
namespace {

Request to_request(const httplib::Request& in) {
    Request out;
    out.method = in.method;
    out.path = in.path;
    out.content_type = in.get_header_value("Content-Type");
    for (const auto& [name, value] : in.params)
        out.query.add(name, value);
    return out;
}

// httplib keeps query fields in a multimap ordered by name; the query is parsed again here so
// that repeated fields keep the order they were sent in.
void keep_query_order(const httplib::Request& in, Request& out) {
    std::size_t question = in.target.find('?');
    if (question == std::string::npos) return;
    if (auto fields =
            FormFields::parse_urlencoded(std::string_view(in.target).substr(question + 1)))
        out.query = std::move(*fields);
}

void write_response(Response&& in, httplib::Response& out) {
    out.status = in.status;
    if (in.file) {
        std::shared_ptr<PublicFile> file = std::move(in.file);
        std::uint64_t size = file->size();
        out.set_content_provider(
            static_cast<std::size_t>(size), in.content_type,
            [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                constexpr std::size_t kChunkBytes = 64u << 10;
                std::string buffer(std::min(length, kChunkBytes), '\0');
                long long n = file->read_at(offset, buffer.data(), buffer.size());
                if (n <= 0) return false;
                return sink.write(buffer.data(), static_cast<std::size_t>(n));
            });
    } else if (in.body && !in.body->empty()) {
        // Shared, not copied: a content list goes out to many clients at once.
        std::shared_ptr<const std::string> body = std::move(in.body);
        out.set_content_provider(
            body->size(), in.content_type,
            [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                return sink.write(body->data() + offset, length);
            });
    }
}

}  // namespace

// Connections waiting to be accepted; the library's own queue is too short for 50 clients that
// connect at once.
constexpr int kListenBacklog = 1024;

class HttpServer : public httplib::Server {
  public:
    void widen_backlog() { ::listen(svr_sock_, kListenBacklog); }
};

struct MakersServer::Impl {
    explicit Impl(ServerConfig c)
        : config(std::move(c)), sites(config.data_root), handler(sites, config.handler_settings()) {
        if (config.admin_token.empty())
            base::log_warning("no admin token is set: every write and upload is refused");
        configure();
    }

    void configure();
    httplib::Server::HandlerResponse check_limits(const httplib::Request& req,
                                                  httplib::Response& res) const;
    void answer(Request request, httplib::Response& res) const {
        write_response(handler.handle(request), res);
    }
    int bind();

    ServerConfig config;
    SiteSet sites;
    RequestHandler handler;
    HttpServer http;
    std::thread thread;
    std::atomic<int> port{0};
};

void MakersServer::Impl::configure() {
    std::size_t threads = config.worker_threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_tcp_nodelay(true);
    // The library's default also sets SO_REUSEPORT, which lets a second server bind a port that
    // is in use and take half of its requests. Reusing an address only over closed connections.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto split = [](std::chrono::milliseconds ms) {
        return std::pair<time_t, time_t>(static_cast<time_t>(ms.count() / 1000),
                                         static_cast<time_t>((ms.count() % 1000) * 1000));
    };
    auto [read_s, read_us] = split(config.read_timeout);
    auto [write_s, write_us] = split(config.write_timeout);
    http.set_read_timeout(read_s, read_us);
    http.set_write_timeout(write_s, write_us);
    http.set_keep_alive_timeout(static_cast<time_t>(config.keep_alive_timeout.count()));
    http.set_keep_alive_max_count(config.keep_alive_max_requests);
    http.set_payload_max_length(config.payload_max_bytes);

    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return check_limits(req, res);
    });
    http.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            base::log_error(fmt::format("{} {} failed in the HTTP layer", req.method, req.path));
            res.status = 500;
            res.body.clear();
        });
    http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // Refusals only, and the path only: queries and bodies may hold "pw".
        if (res.status >= 400)
            base::log_debug(fmt::format("{} {} -> {}", req.method, req.path, res.status));
    });

    http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        Request request = to_request(req);
        keep_query_order(req, request);
        answer(std::move(request), res);
    });
    http.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                           const httplib::ContentReader& reader) {
        Request request = to_request(req);
        keep_query_order(req, request);
        // Multipart bodies are read whole too, since the handler splits them itself: the library
        // would split one by its content type, so it reads the body under a neutral one. The
        // request object is the connection's own, not a constant.
        if (req.is_multipart_form_data()) {
            auto& headers = const_cast<httplib::Request&>(req).headers;
            headers.erase("Content-Type");
            headers.emplace("Content-Type", "application/octet-stream");
        }
        // Chunked bodies carry no length up front, so the limit is also kept while reading.
        bool too_large = false;
        bool complete = reader([&](const char* data, std::size_t length) {
            too_large = request.body.size() + length > config.payload_max_bytes;
            if (too_large) return false;
            request.body.append(data, length);
            return true;
        });
        if (!complete || too_large) {
            res.status = too_large ? 413 : 400;
            return;
        }
        answer(std::move(request), res);
    });
}

httplib::Server::HandlerResponse MakersServer::Impl::check_limits(const httplib::Request& req,
                                                                  httplib::Response& res) const {
    std::size_t header_bytes = 0;
    for (const auto& [name, value] : req.headers)
        header_bytes += name.size() + value.size() + 4;
    if (req.headers.size() > config.header_max_count || header_bytes > config.header_max_bytes) {
        res.status = 431;
        return httplib::Server::HandlerResponse::Handled;
    }
    if (req.has_header("Content-Length")) {
        const std::string length = req.get_header_value("Content-Length");
        unsigned long long declared = 0;
        auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
        if (error != std::errc() || end != length.data() + length.size() ||
            declared > config.payload_max_bytes) {
            res.status = error == std::errc() ? 413 : 400;
            return httplib::Server::HandlerResponse::Handled;
        }
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

int MakersServer::Impl::bind() {
    int bound = config.port == 0 ? http.bind_to_any_port(config.host)
                                 : (http.bind_to_port(config.host, config.port) ? config.port : -1);
    if (bound <= 0)
        throw ServerError(fmt::format("cannot listen on {}:{}", config.host, config.port));
    http.widen_backlog();
    port = bound;
    return bound;
}

MakersServer::MakersServer(ServerConfig config)
    : impl_(std::make_unique<Impl>(std::move(config))) {}

MakersServer::~MakersServer() {
    stop();
}

int MakersServer::start() {
    int bound = impl_->bind();
    impl_->thread = std::thread([impl = impl_.get()] { impl->http.listen_after_bind(); });
    // stop() only reaches a server that has begun accepting.
    while (!impl_->http.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

void MakersServer::run(const std::function<void(int port)>& on_listening) {
    int bound = impl_->bind();
    if (on_listening) on_listening(bound);
    impl_->http.listen_after_bind();
}

void MakersServer::stop() {
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int MakersServer::port() const {
    return impl_->port;
}

}  // namespace server
