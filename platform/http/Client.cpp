/*
 * Runs HTTP requests through one libcurl multi handle, without waiting on the network. The public
 * calls set up an easy handle in Impl::begin and return a Pending at once; poll then moves the
 * transfers on, and callbacks fill the Request or the file as bytes arrive. When libcurl reports a
 * transfer done, finish writes the outcome into the Request and release frees the handle, in that
 * order. The transfers map owns what libcurl needs but only points at the Request, so a Request
 * must leave the map before it is destroyed.
 */
#include "platform/http/Client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace http {
namespace {

bool is_web_address(std::string_view url) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() && lower(url.substr(0, scheme.size())) == scheme) {
            char first = url[scheme.size()];
            return first != '/' && first != '?' && first != '#';
        }
    }
    return false;
}

// For the log: the address without its query, which may hold values that are nobody's business.
std::string_view loggable(std::string_view url) {
    return url.substr(0, url.find('?'));
}

std::string_view method_name(Method method) {
    switch (method) {
        case Method::get:
            return "GET";
        case Method::head:
            return "HEAD";
        case Method::post:
            return "POST";
    }
    return "?";
}

long long positive_or_zero(const base::Settings& settings, std::string_view key,
                           long long fallback) {
    long long value = settings.get_int(key, fallback);
    if (value < 0)
        throw base::SettingsError(fmt::format("setting \"{}\" must not be negative", key));
    return value;
}

// Bytes libcurl reads at a time for a download to a file: large reads keep a fast transfer from
// waiting on the frames that poll it.
constexpr long kDownloadBufferBytes = 256L << 10;

}  // namespace

// A setting that is absent keeps the default its member starts with. Zero is allowed: it turns off
// the stall and total limits and the following of redirects, but as a byte limit it refuses any
// body.
ClientOptions ClientOptions::from_settings(const base::Settings& settings) {
    ClientOptions options;
    options.connect_timeout = std::chrono::milliseconds(
        positive_or_zero(settings, "http_connect_timeout_ms", options.connect_timeout.count()));
    options.stall_timeout = std::chrono::seconds(
        positive_or_zero(settings, "http_stall_timeout_s", options.stall_timeout.count()));
    options.total_timeout = std::chrono::milliseconds(
        positive_or_zero(settings, "http_total_timeout_ms", options.total_timeout.count()));
    options.max_response_bytes = static_cast<std::size_t>(positive_or_zero(
        settings, "http_max_response_bytes", static_cast<long long>(options.max_response_bytes)));
    options.max_download_bytes = static_cast<std::uint64_t>(positive_or_zero(
        settings, "http_max_download_bytes", static_cast<long long>(options.max_download_bytes)));
    options.max_redirects =
        static_cast<long>(positive_or_zero(settings, "http_max_redirects", options.max_redirects));
    return options;
}

// The empty file name is what makes post_multipart send this as a plain field.
Part Part::text(std::string name, std::string value) {
    return Part{std::move(name), std::move(value), {}, {}};
}

Part Part::file(std::string name, std::string file_name, std::string content_type,
                std::string bytes) {
    return Part{std::move(name), std::move(bytes), std::move(file_name), std::move(content_type)};
}

// The fields a = "1" and b = "x y" give "a=1&b=x%20y". Order and duplicates are kept, and an empty
// value still gets its '='.
std::string encode_form(const std::vector<FormField>& fields) {
    std::string body;
    for (const FormField& field : fields) {
        if (!body.empty()) body += '&';
        for (const std::string* piece : {&field.name, &field.value}) {
            // For length 0 curl_easy_escape measures the string itself, which is right here
            // because an empty std::string still ends in a NUL.
            char* escaped =
                curl_easy_escape(nullptr, piece->data(), static_cast<int>(piece->size()));
            body += escaped ? escaped : "";
            curl_free(escaped);
            if (piece == &field.name) body += '=';
        }
    }
    return body;
}

// The static members are libcurl callbacks; they have no `this` and reach their Transfer through
// the user pointer set in begin.
struct Client::Impl {
    // What libcurl needs while a request runs; the request itself belongs to its handle.
    struct Transfer {
        // Not owned: the Pending handed to the caller holds it.
        Request* request = nullptr;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        curl_mime* mime = nullptr;
        // CURLOPT_POSTFIELDS keeps the pointer without copying, so this must stay unchanged until
        // the easy handle is freed.
        std::string post_body;
        // Also carries the message of a failed file write; finish prefers it to libcurl's own
        // text.
        std::string too_large;  // set when the answer grew past the limit
        // libcurl writes here while the handle lives, so the buffer must not move or go first.
        char error_text[CURL_ERROR_SIZE] = {};
        std::size_t max_bytes = 0;
        // A download to a file: the open file, where it is, and whether it stays at the end.
        int file = -1;
        std::filesystem::path file_path;
        std::uint64_t file_bytes = 0;
        bool keep_file = false;
    };

    ClientOptions options;
    CURLM* multi = nullptr;
    // Keyed by easy handle, which is how libcurl names a finished transfer. The unique_ptr keeps
    // each Transfer at one address, as the pointers given to libcurl require.
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    engine::Engine* engine = nullptr;  // the engine whose frames poll this client
    engine::HookId poll_hook = 0;

    Pending begin(Client& owner, Method method, std::string url,
                  const std::function<void(Transfer&)>& prepare);
    void finish(Transfer& transfer, CURLcode code);
    void release(CURL* easy);

    // Returning anything but n makes libcurl abort the transfer with a write error, so the 0 below
    // is how an oversized answer is stopped. The reason is left in too_large for finish.
    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        // A download bypasses the body, so the Request's body_ stays empty even for an error page.
        if (transfer->file >= 0) return write_to_file(*transfer, data, n);
        Request& request = *transfer->request;
        // Checked before appending, so the body never exceeds the limit; one of exactly max_bytes
        // is accepted.
        if (request.body_.size() + n > transfer->max_bytes) {
            transfer->too_large = fmt::format("answer larger than {} bytes", transfer->max_bytes);
            return 0;
        }
        request.body_.append(data, n);
        return n;
    }

    // The limit is checked before writing, so a block that would cross it leaves no bytes in the
    // file.
    static std::size_t write_to_file(Transfer& transfer, const char* data, std::size_t n) {
        if (transfer.file_bytes + n > transfer.max_bytes) {
            transfer.too_large = fmt::format("answer larger than {} bytes", transfer.max_bytes);
            return 0;
        }
        // write may take only part of the block, so the loop goes on from where it stopped; a call
        // interrupted by a signal is simply repeated.
        for (std::size_t done = 0; done < n;) {
            const ssize_t written = ::write(transfer.file, data + done, n - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                transfer.too_large =
                    fmt::format("cannot write {}: {}", transfer.file_path.filename().string(),
                                std::strerror(errno));
                return 0;
            }
            done += static_cast<std::size_t>(written);
        }
        transfer.file_bytes += n;
        return n;
    }

    // libcurl hands over one complete header line per call, with its line ending, which the
    // trimming removes. Repeated names stay as separate entries in the order received.
    static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        std::size_t n = size * count;
        std::string_view line(data, n);
        Request& request = *transfer->request;
        // A new status line (a redirect, "100 Continue") starts a new set of headers.
        if (line.substr(0, 5) == "HTTP/") {
            request.headers_.clear();
            return n;
        }
        // Splits at the first colon only, so a value such as "10:20:30" stays whole. The blank
        // line that ends the headers has no colon and is skipped.
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return n;
        auto trim = [](std::string_view text) {
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
                text.remove_prefix(1);
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
                text.remove_suffix(1);
            return std::string(text);
        };
        request.headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        return n;
    }

    // A total is 0 while the size is unknown, as in an answer without a length; the progress then
    // keeps its value until finish sets it to 1.
    static int on_progress(void* user, curl_off_t dl_total, curl_off_t dl_now, curl_off_t ul_total,
                           curl_off_t ul_now) {
        auto* transfer = static_cast<Transfer*>(user);
        Request& request = *transfer->request;
        if (dl_total > 0)
            request.download_progress_ =
                static_cast<float>(static_cast<double>(dl_now) / static_cast<double>(dl_total));
        if (ul_total > 0)
            request.upload_progress_ =
                static_cast<float>(static_cast<double>(ul_now) / static_cast<double>(ul_total));
        // Any other value could make libcurl abort the transfer.
        return 0;
    }
};

// libcurl's global setup is done once per process, however many clients are made and from
// whichever thread.
Client::Client(ClientOptions options) : impl_(std::make_unique<Impl>()) {
    static std::once_flag global_init;
    std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

// The hook captures `this`, so the client must stay at its address, and the engine must outlive it
// because the destructor takes the hook off again.
Client::Client(engine::Engine& engine)
    : Client(ClientOptions::from_settings(engine.config().settings)) {
    impl_->engine = &engine;
    impl_->poll_hook = engine.add_frame_hook(engine::FrameStage::polling, [this] { poll(); });
}

// The hook goes first so that no frame polls a client being torn down. Requests still running are
// marked failed before release cuts their link, so their holders see an end instead of waiting
// forever.
Client::~Client() {
    if (impl_->engine != nullptr) impl_->engine->remove_frame_hook(impl_->poll_hook);
    // release erases the entry, so each round starts again from begin() instead of advancing an
    // iterator.
    while (!impl_->transfers.empty()) {
        auto it = impl_->transfers.begin();
        Request& request = *it->second->request;
        request.state_ = Request::State::failed;
        request.error_ = "client closed";
        impl_->release(it->first);
    }
    curl_multi_cleanup(impl_->multi);
}

// Common path of all requests. A refused address yields a Pending that has already failed, with no
// handle made and client_ not set; otherwise the transfer is registered and moves only when poll
// runs.
Pending Client::Impl::begin(Client& owner, Method method, std::string url,
                            const std::function<void(Transfer&)>& prepare) {
    auto request = std::make_unique<Request>(method, std::move(url));
    if (!is_web_address(request->url())) {
        request->state_ = Request::State::failed;
        request->error_ = "not a web address";
        base::log_warning(fmt::format("{} {} failed: {}", method_name(method),
                                      loggable(request->url()), request->error_));
        return Pending(std::move(request));
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request.get();
    transfer->max_bytes = options.max_response_bytes;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With max_redirects at 0 a redirect is not followed but comes back as an ordinary answer with
    // its 3xx status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.max_redirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.max_redirects);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options.connect_timeout.count()));
    // Gives up when the speed stays below 1 byte per second for the whole stall time, so a slow
    // but moving transfer is left alone.
    if (options.stall_timeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(options.stall_timeout.count()));
    }
    // Covers the whole transfer, body included, so it also bounds long downloads; 0 means no
    // bound.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_text);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::on_progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // No "Expect: 100-continue" pause before a large upload.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    if (method == Method::head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // Runs after the shared options so it can override them, as download does with max_bytes, and
    // before the handle joins the multi handle. It is called within begin, so the callers' lambdas
    // may capture their locals by reference.
    if (prepare) prepare(*transfer);
    curl_multi_add_handle(multi, easy);
    transfers.emplace(easy, std::move(transfer));
    request->client_ = &owner;
    return Pending(std::move(request));
}

// Fills in the outcome but frees nothing. It needs the easy handle to read the status, so it must
// run before release.
void Client::Impl::finish(Transfer& transfer, CURLcode code) {
    Request& request = *transfer.request;
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        request.status_ = status;
        request.state_ = Request::State::answered;
        request.download_progress_ = 1.0f;
        request.upload_progress_ = 1.0f;
        // A status of 400 or more is still "answered", since the server did reply: a 404 keeps its
        // headers and body and gets the error "HTTP status 404". A download's file is then not
        // kept.
        if (status >= 400) request.error_ = fmt::format("HTTP status {}", status);
        transfer.keep_file = status < 400;
        base::log_debug(fmt::format("{} {} -> {}", method_name(request.method()),
                                    loggable(request.url()), status));
        return;
    }
    request.state_ = Request::State::failed;
    // The most specific reason wins: the callback's own message, then libcurl's detailed text,
    // then the general text for the code. Without this order an oversized answer would read as a
    // mere write error.
    request.error_ = !transfer.too_large.empty()      ? transfer.too_large
                     : transfer.error_text[0] != '\0' ? std::string(transfer.error_text)
                                                      : std::string(curl_easy_strerror(code));
    base::log_warning(fmt::format("{} {} failed: {}", method_name(request.method()),
                                  loggable(request.url()), request.error_));
}

// The single place where a transfer ends, whether finished, dropped or closed with the client. The
// handle leaves the multi handle before its cleanup, and the headers, mime data and buffers it
// points to are freed only after that.
void Client::Impl::release(CURL* easy) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    it->second->request->client_ = nullptr;
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(it->second->headers);
    curl_mime_free(it->second->mime);
    if (Transfer& transfer = *it->second; transfer.file >= 0) {
        ::close(transfer.file);
        // keep_file is set only by finish on a status below 400, so a failed or dropped download
        // leaves no partial file. A failed removal is ignored.
        if (!transfer.keep_file) {
            std::error_code ignored;
            std::filesystem::remove(transfer.file_path, ignored);
        }
    }
    transfers.erase(it);
}

// Cancels the transfer of this request, found by a linear search; a request that is not running is
// left as it is. The state is not changed here.
void Client::drop(Request& request) {
    for (const auto& [easy, transfer] : impl_->transfers)
        if (transfer->request == &request) {
            impl_->release(easy);
            return;
        }
}

Pending Client::get(std::string url) {
    return impl_->begin(*this, Method::get, std::move(url), nullptr);
}

Pending Client::head(std::string url) {
    return impl_->begin(*this, Method::head, std::move(url), nullptr);
}

Pending Client::post_form(std::string url, const std::vector<FormField>& fields) {
    std::string body = encode_form(fields);
    // The lambda moves the body into the Transfer before giving libcurl its address. The explicit
    // size lets an empty body go out and spares libcurl from measuring the text.
    return impl_->begin(*this, Method::post, std::move(url), [&body](Impl::Transfer& transfer) {
        transfer.post_body = std::move(body);
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDS, transfer.post_body.data());
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer.post_body.size()));
    });
}

// curl_mime_data copies the bytes, so `parts` need not outlive the call. The mime tree belongs to
// the Transfer, and release frees it.
Pending Client::post_multipart(std::string url, const std::vector<Part>& parts) {
    return impl_->begin(*this, Method::post, std::move(url), [&parts](Impl::Transfer& transfer) {
        transfer.mime = curl_mime_init(transfer.easy);
        for (const Part& part : parts) {
            curl_mimepart* field = curl_mime_addpart(transfer.mime);
            curl_mime_name(field, part.name.c_str());
            curl_mime_data(field, part.data.data(), part.data.size());
            // Only a part with a file name is sent as a file, and an empty content type then
            // becomes the general binary type.
            if (!part.file_name.empty()) {
                curl_mime_filename(field, part.file_name.c_str());
                curl_mime_type(field, part.content_type.empty() ? "application/octet-stream"
                                                                : part.content_type.c_str());
            }
        }
        curl_easy_setopt(transfer.easy, CURLOPT_MIMEPOST, transfer.mime);
    });
}

Pending Client::download(std::string url, std::filesystem::path file) {
    // A refused address fails as any request does, before a file is made.
    if (!is_web_address(url)) return impl_->begin(*this, Method::get, std::move(url), nullptr);
    // The file is opened before the request starts, so an unwritable path fails at once without
    // network traffic. What the file held before is cut off here.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        auto request = std::make_unique<Request>(Method::get, std::move(url));
        request->state_ = Request::State::failed;
        request->error_ = fmt::format("cannot create {}: {}", file.string(), std::strerror(errno));
        base::log_warning(
            fmt::format("GET {} failed: {}", loggable(request->url()), request->error_));
        return Pending(std::move(request));
    }
    const auto limit = static_cast<std::size_t>(impl_->options.max_download_bytes);
    // The address was checked above, so begin gets as far as calling this lambda, and from then on
    // the Transfer owns the descriptor and release closes it.
    return impl_->begin(*this, Method::get, std::move(url), [&](Impl::Transfer& transfer) {
        transfer.file = fd;
        transfer.file_path = std::move(file);
        transfer.max_bytes = limit;
        curl_easy_setopt(transfer.easy, CURLOPT_BUFFERSIZE, kDownloadBufferBytes);
    });
}

// One round of work without waiting; called once per frame when the client was made from an
// engine, otherwise by its owner. Requests change state only here and when the client closes.
void Client::poll() {
    if (impl_->transfers.empty()) return;
    int still_running = 0;
    curl_multi_perform(impl_->multi, &still_running);
    int queued = 0;
    // Several transfers can end in one round, so the queue is read until it is empty.
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Taken out of the message first, because release removes the handle from the multi handle
        // and the message is not valid after that.
        CURL* easy = message->easy_handle;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        impl_->finish(*it->second, message->data.result);
        impl_->release(easy);
    }
}

// A finished request counts until the poll that collects it.
std::size_t Client::running() const {
    return impl_->transfers.size();
}

Client& client(engine::Engine& engine) {
    return engine.local<Client>();
}

}  // namespace http
