#pragma once
// One client connection of the transport (HttpTransport.h). Requests are read one after the
// other and answered in the order they came, pipelined ones included. Each has its deadlines:
// the whole header block from its first byte (header_timeout), the whole body from the end of
// the headers (body_timeout), every piece of the answer (write_timeout), and the wait for the
// next request (keep_alive_timeout). Limits are kept as bytes arrive: header bytes and count,
// target length, and the body cap of the request's route, known from its header block before any
// body byte is read. The header block is judged before the body is read (RequestHandler::admit),
// so a refused request reads none of it. A connection whose request was refused early, or that
// broke the protocol, gets its answer with "Connection: close"; what the client still sends is
// read and dropped until the linger deadline, so the answer is not lost to a reset. Everything
// of one connection runs on its lane's thread; only the handler's work runs on the worker pool.
// A deadline is a time the lane's sweep compares with the clock (close_if_late()).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/parser.hpp>

#include "server/Exchange.h"
#include "server/PendingRequest.h"

namespace server {

class HttpTransport;

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    HttpConnection(boost::asio::ip::tcp::socket socket, HttpTransport& transport);
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;
    ~HttpConnection();

    void start();
    // The server stops: an idle connection closes now, a busy one after its answer.
    void stop();
    // The stop grace is over: closes at once.
    void force_close();
    // On the lane's thread: closes the connection when its deadline has passed.
    void close_if_late(std::chrono::steady_clock::time_point now);

  private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::buffer_body>;
    using error_code = boost::system::error_code;

    // An answer as it goes out: the head, then a text or a span of a file.
    struct Outgoing {
        std::string head;
        std::shared_ptr<const std::string> text;
        std::shared_ptr<PublicFile> file;
        std::uint64_t offset = 0;
        std::uint64_t remaining = 0;  // file bytes still to send after `chunk`
        std::vector<char> chunk;      // the file bytes read for the next write
        bool close = false;
    };

    void set_deadline(std::chrono::steady_clock::duration from_now);
    void wait_for_request();
    void read_header();
    void on_header(const error_code& error);
    std::optional<int> protocol_refusal() const;
    void begin_body();
    void read_body();
    void on_body(const error_code& error);
    void after_piece(std::optional<Response> early);
    void finish_request();

    // Answers and, with `close`, ends the connection after the answer.
    void answer(int status, bool close);
    void send(Outgoing outgoing);
    void on_written(const error_code& error);
    void write_chunk();
    void after_answer(bool close);
    void linger();
    void close();

    // Run on a worker: the answer of `response` to this request, its first file bytes read.
    Outgoing prepare(Response response, bool close) const;
    static void read_next_chunk(Outgoing& outgoing);

    HttpTransport& transport_;
    boost::asio::ip::tcp::socket socket_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    std::unique_ptr<PendingRequest> pending_;
    std::unique_ptr<char[]> piece_;  // the body bytes being handed to the request
    std::size_t piece_size_ = 0;
    std::size_t piece_wanted_ = 0;
    std::uint64_t body_read_ = 0;  // of this request
    std::size_t answered_ = 0;     // requests on this connection
    bool is_head_ = false;
    std::string range_;  // the request's "Range", for a file answer
    Outgoing outgoing_;
    bool idle_ = false;  // waiting for a request's first byte
    bool closing_ = false;
    bool stop_asked_ = false;
};

}  // namespace server
