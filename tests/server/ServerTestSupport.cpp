/*
 * Talks to the server over blocking loopback sockets whose waits the kernel limits, and runs the
 * server program as a child. raw_exchange opens a connection, sends one request, reads one reply
 * and closes again. RawConnection keeps its socket open, and bytes received past the end of one
 * reply stay in pending_ for the next call of next_reply. ServerProcess starts the program first
 * and then learns its port from the line it prints, so the port is known once the constructor
 * returns.
 */
#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace server_test {
namespace {

// Longer than any answer of the server takes, even on a loaded machine under the sanitizers.
constexpr int kSocketTimeoutSeconds = 30;
// How long the program may take to say which port it serves.
constexpr std::chrono::seconds kListeningLimit{30};

// A connection to 127.0.0.1:port whose sends and receives wait at most `deadline`.
int connect_loopback(int port, std::chrono::milliseconds deadline) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Splits the deadline into whole seconds and the rest in microseconds: 1500 ms becomes 1 s and
    // 500000 us. A deadline of zero would mean no limit at all to the socket options.
    timeval wait{static_cast<time_t>(deadline.count() / 1000),
                 static_cast<suseconds_t>((deadline.count() % 1000) * 1000)};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    // Nothing owns the descriptor yet, so it must be closed here before the throw.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect");
    }
    return fd;
}

}  // namespace

RawReply raw_exchange(int port, const std::string& request) {
    int fd = connect_loopback(port, std::chrono::seconds(kSocketTimeoutSeconds));
    std::size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // could end the whole test program.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may refuse before the whole request is sent
        sent += static_cast<std::size_t>(n);
    }
    // Reads one reply: up to the end of its body by Content-Length, or until the server closes.
    std::string reply;
    char buffer[4096];
    ssize_t n = 0;
    // Stays at npos until a length is known, so a reply without Content-Length is read until the
    // server closes or the deadline passes.
    std::size_t wanted = std::string::npos;
    while (reply.size() < wanted && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        reply.append(buffer, static_cast<std::size_t>(n));
        std::size_t end = reply.find("\r\n\r\n");
        std::size_t length_at = reply.find("Content-Length: ");
        // A match after the blank line belongs to the body and must not set the length.
        if (end != std::string::npos && length_at != std::string::npos && length_at < end) {
            std::size_t length = 0;
            // The 16 skips "Content-Length: "; parsing stops at the first character that is no
            // digit, here the line's end.
            std::from_chars(reply.data() + length_at + 16, reply.data() + end, length);
            wanted = end + 4 + length;
        }
    }
    // Taken before close(), which may overwrite errno.
    const bool timed_out = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);

    RawReply result;
    result.timed_out = timed_out;
    std::size_t end = reply.find("\r\n\r\n");
    // Without a blank line `end` is npos, so all that came counts as head and the body stays
    // empty.
    result.head = reply.substr(0, end);
    if (end != std::string::npos) result.body = reply.substr(end + 4);
    // In "HTTP/1.1 200 OK" the code stands at offsets 9 to 11. A shorter reply leaves status 0.
    if (reply.size() > 12) std::from_chars(reply.data() + 9, reply.data() + 12, result.status);
    return result;
}

RawConnection::RawConnection(int port, std::chrono::milliseconds deadline)
    : fd_(connect_loopback(port, deadline)) {}

RawConnection::~RawConnection() {
    ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Looks in pending_ before it reads, so a pipelined reply that has already arrived is returned
// without waiting.
std::optional<RawReply> RawConnection::next_reply(bool head_request) {
    char buffer[65536];
    while (true) {
        std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            std::size_t length_at = pending_.find("Content-Length: ");
            // A reply to HEAD may carry the length of a body that is not sent; counting it would
            // swallow the start of the next reply.
            if (!head_request && length_at != std::string::npos && length_at < end)
                std::from_chars(pending_.data() + length_at + 16, pending_.data() + end, length);
            if (pending_.size() >= end + 4 + length) {
                RawReply reply;
                reply.head = pending_.substr(0, end);
                reply.body = pending_.substr(end + 4, length);
                std::from_chars(pending_.data() + 9, pending_.data() + 12, reply.status);
                pending_.erase(0, end + 4 + length);
                return reply;
            }
        }
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

// Throws away what it reads, so replies still on the way are lost to next_reply. The deadline
// starts anew with each recv.
bool RawConnection::closed_by_server() {
    char buffer[4096];
    while (true) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return true;
        // A reset counts as closed; a passed deadline does not.
        if (n < 0) return errno == ECONNRESET;
    }
}

ServerProcess::ServerProcess(const std::vector<std::string>& args)
    : child_([&] {
          std::vector<std::string> argv{std::string(VESK_BIN_DIR) + "/makers_server"};
          argv.insert(argv.end(), args.begin(), args.end());
          return testkit::ChildProcess::start(argv);
      }()) {
    auto line = child_.read_line(kListeningLimit);
    // child_ is already built here, so the throw still runs its destructor.
    if (!line || std::sscanf(line->c_str(), "listening on %d", &port_) != 1)
        throw std::runtime_error("the makers' server did not start: " + line.value_or(""));
}

long ServerProcess::resident_kib() const {
    std::ifstream in("/proc/" + std::to_string(child_.pid()) + "/status");
    std::string line;
    // The line looks like "VmRSS:    5120 kB": stol skips the blanks and stops at the unit. An
    // unreadable file or a missing line gives -1.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace server_test
