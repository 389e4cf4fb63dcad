/*
 * Moves one socket through a loop of asynchronous steps: wait for bytes, parse the header block,
 * let the handler admit or refuse the request, feed it the body in pieces, write the answer, then
 * start again or linger. Callbacks hold a shared_ptr to the connection, so it lives while an
 * operation or posted job is pending. The parser, request, piece buffer and answer are members
 * without a lock, so one step must end before the next begins; a job on a worker posts its result
 * back to the socket's executor. Closing the socket makes a pending read or write end with an
 * error.
 */
#include "server/HttpConnection.h"

#include <algorithm>
#include <ctime>
#include <iterator>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/ByteRange.h"
#include "server/FormFields.h"
#include "server/HttpTransport.h"
#include "server/RequestForm.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

// The most body bytes handed to a request at once, and the most file bytes sent in one write.
constexpr std::size_t kBodyPieceBytes = 64u << 10;
constexpr std::size_t kFileChunkBytes = 64u << 10;
// What an idle connection reads its next request's first bytes into; small, since thousands of
// connections may wait at once.
constexpr std::size_t kFirstReadBytes = 1024;
constexpr std::size_t kLingerReadBytes = 4096;
constexpr std::string_view kContinueLine = "HTTP/1.1 100 Continue\r\n\r\n";

// "Sun, 06 Nov 1994 08:49:37 GMT", made once a second per thread.
const std::string& http_date() {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Thread-local, so lanes and workers format their own copy without a lock; -1 makes the first
    // call on a thread fill the text.
    thread_local std::time_t made_at = -1;
    thread_local std::string text;
    std::time_t now = std::time(nullptr);
    if (now != made_at) {
        std::tm utc{};
        ::gmtime_r(&now, &utc);
        text = fmt::format("{}, {:02} {} {} {:02}:{:02}:{:02} GMT", kDays[utc.tm_wday], utc.tm_mday,
                           kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                           utc.tm_sec);
        made_at = now;
    }
    return text;
}

// `extra` must be empty or whole header lines, each ended by CRLF, since the closing blank line
// follows it directly. `length` is what is declared: a HEAD answer names the size of a body it
// leaves out.
std::string head_text(int status, std::string_view content_type, std::uint64_t length,
                      std::string_view extra, bool close) {
    std::string head;
    head.reserve(160 + content_type.size() + extra.size());
    head += "HTTP/1.1 ";
    head += std::to_string(status);
    head += ' ';
    head += bhttp::obsolete_reason(static_cast<bhttp::status>(status));
    head += "\r\nDate: ";
    head += http_date();
    if (!content_type.empty()) {
        head += "\r\nContent-Type: ";
        head += content_type;
    }
    head += "\r\nContent-Length: ";
    head += std::to_string(length);
    head += "\r\n";
    head += extra;
    if (close) head += "Connection: close\r\n";
    head += "\r\n";
    return head;
}

// The status a malformed header block is answered with.
int status_for(const boost::system::error_code& error) {
    if (error == bhttp::error::header_limit) return 431;
    return 400;
}

// Tells an answerable mistake in the bytes from a lost peer. Parser errors share Beast's HTTP
// category, while socket errors have others; end_of_stream and partial_message are in it too but
// mean that the client stopped sending, so they are left out.
bool is_protocol_error(const boost::system::error_code& error) {
    return error.category() == bhttp::make_error_code(bhttp::error::bad_target).category() &&
           error != bhttp::error::end_of_stream && error != bhttp::error::partial_message;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpTransport& transport)
    : transport_(transport), socket_(std::move(socket)) {}

HttpConnection::~HttpConnection() {
    transport_.delist(this);
}

void HttpConnection::start() {
    error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    wait_for_request();
}

// Called from the stopping thread, so the flags are touched only in a job on the socket's
// executor. A busy connection sees stop_asked_ in finish_request(), on_written() or
// wait_for_request().
void HttpConnection::stop() {
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        self->stop_asked_ = true;
        if (self->idle_) self->close();
    });
}

void HttpConnection::force_close() {
    asio::post(socket_.get_executor(), [self = shared_from_this()] { self->close(); });
}

void HttpConnection::close_if_late(std::chrono::steady_clock::time_point now) {
    if (now >= deadline_) close();
}

void HttpConnection::set_deadline(std::chrono::steady_clock::duration from_now) {
    deadline_ = std::chrono::steady_clock::now() + from_now;
}

void HttpConnection::wait_for_request() {
    if (stop_asked_ || transport_.stopping()) return close();
    if (buffer_.size() > 0) return read_header();  // a pipelined request is here already
    buffer_.shrink_to_fit();
    idle_ = true;
    set_deadline(transport_.config().keep_alive_timeout);
    // A plain read rather than a header read, so that the header deadline starts with the first
    // bytes and not with the wait. commit() makes those bytes visible to the parser.
    socket_.async_read_some(buffer_.prepare(kFirstReadBytes),
                            [self = shared_from_this()](const error_code& error, std::size_t n) {
                                self->idle_ = false;
                                if (error) return self->close();
                                self->buffer_.commit(n);
                                self->read_header();
                            });
}

void HttpConnection::read_header() {
    const ServerConfig& config = transport_.config();
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(config.header_max_bytes));
    // The body cap depends on the route: it is kept while the body is read.
    parser_->body_limit(boost::none);
    set_deadline(config.header_timeout);
    bhttp::async_read_header(socket_, buffer_, *parser_,
                             [self = shared_from_this()](const error_code& error, std::size_t) {
                                 self->on_header(error);
                             });
}

std::optional<int> HttpConnection::protocol_refusal() const {
    const ServerConfig& config = transport_.config();
    const auto& request = parser_->get();
    if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) >
        config.header_max_count)
        return 431;
    if (request.target().size() > config.target_max_bytes) return 414;
    const auto hosts = request.equal_range(bhttp::field::host);
    const auto host_count = std::distance(hosts.first, hosts.second);
    if (host_count > 1 || (host_count == 0 && request.version() >= 11)) return 400;
    // A body whose end cannot be told must not be read as the next request.
    if (request.find(bhttp::field::transfer_encoding) != request.end() &&
        (request.version() < 11 || !parser_->chunked()))
        return 400;
    // With port 8080 bound, a Host of "localhost:8080" passes, while "localhost" alone, a foreign
    // name or a missing Host gets 403, as does a request with an Origin, whatever its value. The
    // bound port is compared, since the configured one may be 0.
    if (config.own_host_only) {
        if (request.find(bhttp::field::origin) != request.end()) return 403;
        std::string_view host = host_count == 1 ? std::string_view(hosts.first->value()) : "";
        const std::string port = std::to_string(transport_.port());
        if (!same_letters(host, "127.0.0.1:" + port) && !same_letters(host, "localhost:" + port))
            return 403;
    }
    return std::nullopt;
}

void HttpConnection::on_header(const error_code& error) {
    if (error) {
        if (is_protocol_error(error)) return answer(status_for(error), true);
        return close();  // the client went, or its deadline passed
    }
    if (auto refused = protocol_refusal()) {
        base::log_debug(fmt::format("request refused from its header block: {}", *refused));
        return answer(*refused, true);
    }
    const auto& request = parser_->get();
    Request head;
    head.method = std::string(request.method_string());
    std::string_view target = request.target();
    std::size_t question = target.find('?');
    // With "/a?b=1" the path is "/a" and the query "b=1"; without a '?' substr() takes the whole
    // target. The split comes before decoding, so an encoded '?' in the path stays part of it.
    auto path = percent_decode(target.substr(0, question), false);
    if (!path) return answer(400, true);
    head.path = std::move(*path);
    if (question != std::string_view::npos) {
        auto query = FormFields::parse_urlencoded(target.substr(question + 1));
        if (!query) return answer(400, true);
        head.query = std::move(*query);
    }
    head.content_type = std::string(request[bhttp::field::content_type]);
    is_head_ = head.method == "HEAD";
    // Files carry no validator, so a range asked only "if unchanged" (If-Range) gets the whole.
    const bool ranged =
        head.method == "GET" && request.find(bhttp::field::if_range) == request.end();
    range_ = ranged ? std::string(request[bhttp::field::range]) : std::string();

    Admission admission = transport_.handler().admit(std::move(head));
    const bool has_body = !parser_->is_done();
    if (admission.answer) {
        if (admission.answer->status >= 400)
            base::log_debug(fmt::format("{} {} -> {}", request.method_string(),
                                        target.substr(0, question), admission.answer->status));
        // A body that is not read leaves nothing to tell where the next request starts.
        return send(prepare(std::move(*admission.answer), has_body || !request.keep_alive()));
    }
    pending_ = std::move(admission.pending);
    // A declared length over the cap is refused before 100 Continue and before a byte is handed
    // on. A chunked body declares none, so on_body() counts it as it comes.
    if (auto length = parser_->content_length(); length && *length > pending_->body_max_bytes())
        return answer(413, true);
    if (!has_body) return finish_request();
    begin_body();
}

// A client that sent "Expect: 100-continue" may hold its body back until the interim line arrives,
// so the body deadline starts only after that line is written.
void HttpConnection::begin_body() {
    const auto& request = parser_->get();
    const bool asks_continue =
        request.version() >= 11 && same_letters(request[bhttp::field::expect], "100-continue");
    if (!asks_continue) {
        set_deadline(transport_.config().body_timeout);
        return read_body();
    }
    set_deadline(transport_.config().write_timeout);
    asio::async_write(socket_, asio::buffer(kContinueLine.data(), kContinueLine.size()),
                      [self = shared_from_this()](const error_code& error, std::size_t) {
                          if (error) return self->close();
                          self->set_deadline(self->transport_.config().body_timeout);
                          self->read_body();
                      });
}

void HttpConnection::read_body() {
    // The first piece is a small form and one byte (the one that shows the form is longer), so
    // "pw" and the admin token are judged before more is read.
    const std::size_t small = transport_.handler().settings().forms.small_max_bytes;
    // With the default small_max_bytes of 16384 the first piece is min(65536, 16385) = 16385
    // bytes, later ones 65536.
    const std::size_t want =
        body_read_ == 0 ? std::min(kBodyPieceBytes, small + 1) : kBodyPieceBytes;
    if (piece_size_ < want) {
        piece_.reset(new char[want]);
        piece_size_ = want;
    }
    auto& body = parser_->get().body();
    body.data = piece_.get();
    body.size = want;
    piece_wanted_ = want;
    bhttp::async_read(socket_, buffer_, *parser_,
                      [self = shared_from_this()](error_code error, std::size_t) {
                          // need_buffer only says that the piece is full while more body follows;
                          // the parser goes on with the next piece.
                          if (error == bhttp::error::need_buffer) error = {};
                          self->on_body(error);
                      });
}

void HttpConnection::on_body(const error_code& error) {
    if (error) {
        if (is_protocol_error(error)) return answer(400, true);
        return close();
    }
    const std::size_t n = piece_wanted_ - parser_->get().body().size;
    body_read_ += n;
    if (body_read_ > pending_->body_max_bytes()) return answer(413, true);
    // The end of a chunked body can arrive with no new data; there is nothing to take, but
    // after_piece() must still see that the parser is done.
    if (n == 0) return after_piece(std::nullopt);
    if (!pending_->stores_files())
        return after_piece(pending_->take(std::string_view(piece_.get(), n)));
    // Requests that store files take their bytes on a worker. No read is started until
    // after_piece(), so piece_ stays unchanged meanwhile; a passed deadline closes the socket but
    // frees neither piece_ nor pending_.
    asio::post(transport_.workers(), [self = shared_from_this(), n] {
        auto early = self->pending_->take(std::string_view(self->piece_.get(), n));
        asio::post(self->socket_.get_executor(), [self, early = std::move(early)]() mutable {
            self->after_piece(std::move(early));
        });
    });
}

void HttpConnection::after_piece(std::optional<Response> early) {
    if (early) return send(prepare(std::move(*early), true));
    if (parser_->is_done()) return finish_request();
    read_body();
}

void HttpConnection::finish_request() {
    // Decided on the lane's thread, where stop_asked_ and answered_ are kept, and passed by value
    // to the worker. With keep_alive_max_requests at 100, the request that makes answered_ 100 is
    // the last.
    const bool close = !parser_->get().keep_alive() || stop_asked_ || transport_.stopping() ||
                       ++answered_ >= transport_.config().keep_alive_max_requests;
    // What needs neither disk nor database is answered here; the rest on a worker.
    if (auto at_hand = pending_->finish_at_hand()) return send(prepare(std::move(*at_hand), close));
    asio::post(transport_.workers(), [self = shared_from_this(), close] {
        Outgoing outgoing = self->prepare(self->pending_->finish(), close);
        asio::post(self->socket_.get_executor(), [self, outgoing = std::move(outgoing)]() mutable {
            self->send(std::move(outgoing));
        });
    });
}

HttpConnection::Outgoing HttpConnection::prepare(Response response, bool close) const {
    Outgoing out;
    out.close = close;
    int status = response.status;
    std::uint64_t length = 0;
    std::string extra;
    std::string_view content_type = response.content_type;
    if (response.file) {
        const std::uint64_t size = response.file->size();
        RangeAnswer range = is_head_ || range_.empty() ? RangeAnswer{} : byte_range(range_, size);
        length = size;
        extra = "Accept-Ranges: bytes\r\n";
        // A part with first 100 and length 50 of a 1000-byte file gives "bytes 100-149/1000": the
        // last position is inclusive, hence the - 1.
        if (range.kind == RangeAnswer::Kind::part) {
            status = 206;
            out.offset = range.first;
            length = range.length;
            extra += fmt::format("Content-Range: bytes {}-{}/{}\r\n", range.first,
                                 range.first + range.length - 1, size);
        } else if (range.kind == RangeAnswer::Kind::unsatisfiable) {
            status = 416;
            length = 0;
            content_type = {};
            extra += fmt::format("Content-Range: bytes */{}\r\n", size);
        }
        // A HEAD answer or an empty file keeps the computed length but no file, so remaining stays
        // 0 and on_written() ends the answer after the head.
        if (!is_head_ && length > 0) {
            out.file = std::move(response.file);
            out.remaining = length;
            read_next_chunk(out);
        }
    } else if (response.body) {
        length = response.body->size();
        if (!is_head_) out.text = std::move(response.body);
    }
    // Built last, because read_next_chunk() may have set out.close on a failed first read and the
    // head must then say so.
    out.head = head_text(status, content_type, length, extra, out.close);
    return out;
}

void HttpConnection::read_next_chunk(Outgoing& out) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(out.remaining, kFileChunkBytes));
    out.chunk.resize(n);
    long long got = out.file->read_at(out.offset, out.chunk.data(), n);
    if (got < static_cast<long long>(n)) {
        // The file shrank or could not be read: what was promised cannot be sent.
        base::log_warning("a file being served could not be read to its end");
        // Bytes that were read still go out; a negative result counts as none. With remaining at 0
        // the sending ends, and closing keeps the client from taking the next answer for the
        // missing rest.
        out.chunk.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        out.remaining = 0;
        out.close = true;
        return;
    }
    out.offset += n;
    out.remaining -= n;
}

void HttpConnection::answer(int status, bool close) {
    send(prepare(Response::empty(status), close));
}

void HttpConnection::send(Outgoing outgoing) {
    // Stored before the buffers are made: they point into outgoing_, which must stay unchanged
    // until the write is done. The head and the first bytes go out in one gathered write.
    outgoing_ = std::move(outgoing);
    std::vector<asio::const_buffer> buffers{asio::buffer(outgoing_.head)};
    if (outgoing_.text) buffers.push_back(asio::buffer(*outgoing_.text));
    if (!outgoing_.chunk.empty()) buffers.push_back(asio::buffer(outgoing_.chunk));
    set_deadline(transport_.config().write_timeout);
    asio::async_write(socket_, buffers,
                      [self = shared_from_this()](const error_code& error, std::size_t) {
                          self->on_written(error);
                      });
}

void HttpConnection::on_written(const error_code& error) {
    if (error) return close();
    if (outgoing_.remaining > 0) return write_chunk();
    after_answer(outgoing_.close || stop_asked_);
}

// Runs only between two writes, so the worker may refill the chunk while no write is using it. The
// deadline is renewed for each chunk: a large file may take longer than write_timeout in all, as
// long as each piece gets through.
void HttpConnection::write_chunk() {
    asio::post(transport_.workers(), [self = shared_from_this()] {
        read_next_chunk(self->outgoing_);
        asio::post(self->socket_.get_executor(), [self] {
            self->set_deadline(self->transport_.config().write_timeout);
            asio::async_write(
                self->socket_, asio::buffer(self->outgoing_.chunk),
                [self](const error_code& error, std::size_t) { self->on_written(error); });
        });
    });
}

void HttpConnection::after_answer(bool close) {
    outgoing_ = Outgoing();
    pending_.reset();
    parser_.reset();
    // The limit is 65536 / 4 = 16384 bytes, so even the 16385-byte first piece of the default
    // settings is freed; a smaller one stays for the next request.
    if (piece_size_ > kBodyPieceBytes / 4) {
        piece_.reset();  // a large buffer is not kept by an idle connection
        piece_size_ = 0;
    }
    body_read_ = 0;
    if (close) return linger();
    wait_for_request();
}

void HttpConnection::linger() {
    if (closing_) return;
    closing_ = true;
    error_code ignored;
    // Ends only the sending side: the client sees the answer's end, while its remaining bytes can
    // still be read.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    buffer_.clear();
    buffer_.shrink_to_fit();
    piece_.reset(new char[kLingerReadBytes]);
    piece_size_ = kLingerReadBytes;
    set_deadline(transport_.config().linger_timeout);
    // A callback that passes itself on to the next read, and with it the shared_ptr that keeps the
    // connection alive. `socket` is taken first, as moving *this empties self.
    struct Drain {
        std::shared_ptr<HttpConnection> self;
        void operator()(const error_code& error, std::size_t) {
            if (error) return self->close();
            auto& socket = self->socket_;
            socket.async_read_some(asio::buffer(self->piece_.get(), self->piece_size_),
                                   std::move(*this));
        }
    };
    Drain{shared_from_this()}({}, 0);
}

// May run more than once: the error of an operation it cut short leads back here. Without a
// deadline the sweep leaves the connection alone, and it is destroyed once the pending callbacks
// have let go.
void HttpConnection::close() {
    deadline_ = std::chrono::steady_clock::time_point::max();
    error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

}  // namespace server
