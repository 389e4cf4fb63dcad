#pragma once
// What one HTTP request of the client (Client.h) holds while it runs and after it has ended: the
// state its handle (Pending.h) reads and the client writes. It ends in exactly one of three ways:
// answered (any status), failed (no answer: a transport failure, a bad address, the client
// closed) or cancelled. An error is a failure, a cancel, or an answer with a status of 400 or
// above; the status, headers and body of an error answer stay readable. While it runs it is
// linked to its client's transfer; the link goes when it ends, so neither outlives the other's
// reach. Everything runs on the thread that polls the client; nothing here is thread-safe.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace http {

class Client;
class Pending;

enum class Method { get, head, post };

class Request {
  public:
    Request(Method method, std::string url) : method_(method), url_(std::move(url)) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    // A request still running is cancelled first.
    ~Request() { cancel(); }

    Method method() const { return method_; }
    const std::string& url() const { return url_; }

    // Ended: answered, failed or cancelled.
    bool is_done() const { return state_ != State::running; }
    bool is_cancelled() const { return state_ == State::cancelled; }
    bool is_error() const {
        return state_ == State::failed || state_ == State::cancelled || status_ >= 400;
    }
    // The answer's status; 0 while running and when there was no answer.
    long status() const { return status_; }
    // What went wrong, for the log and the caller; empty when nothing did.
    const std::string& error() const { return error_; }
    // The answer's body as it came (empty after a cancel).
    const std::string& body() const { return body_; }
    // The last value of a response header, by name in any case; nothing when absent.
    std::optional<std::string> header(std::string_view name) const;
    // 0 to 1; 1 once the request was answered. A size the server did not announce reads 0 until
    // the end.
    float download_progress() const { return download_progress_; }
    float upload_progress() const { return upload_progress_; }

    // Stops the request and its transfer at once; from now on it reads as cancelled and done,
    // with an empty body. No-op once it has ended.
    void cancel();

  private:
    friend class Client;
    friend class Pending;
    enum class State { running, answered, failed, cancelled };

    Method method_;
    std::string url_;
    State state_ = State::running;
    long status_ = 0;
    std::string error_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> headers_;
    float download_progress_ = 0.0f;
    float upload_progress_ = 0.0f;
    Client* client_ = nullptr;  // the client whose transfer runs it; null once ended
};

}  // namespace http
