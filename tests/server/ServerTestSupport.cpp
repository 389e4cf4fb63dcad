#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace server_test {
namespace {

// Longer than any answer of the server takes, even on a loaded machine under the sanitizers.
constexpr int kSocketTimeoutSeconds = 30;

}  // namespace

RawReply raw_exchange(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{kSocketTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect");
    }
    std::size_t sent = 0;
    while (sent < request.size()) {
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may refuse before the whole request is sent
        sent += static_cast<std::size_t>(n);
    }
    // Reads one reply: up to the end of its body by Content-Length, or until the server closes.
    std::string reply;
    char buffer[4096];
    ssize_t n = 0;
    std::size_t wanted = std::string::npos;
    while (reply.size() < wanted && (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) {
        reply.append(buffer, static_cast<std::size_t>(n));
        std::size_t end = reply.find("\r\n\r\n");
        std::size_t length_at = reply.find("Content-Length: ");
        if (end != std::string::npos && length_at != std::string::npos && length_at < end) {
            std::size_t length = 0;
            std::from_chars(reply.data() + length_at + 16, reply.data() + end, length);
            wanted = end + 4 + length;
        }
    }
    const bool timed_out = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    ::close(fd);

    RawReply result;
    result.timed_out = timed_out;
    std::size_t end = reply.find("\r\n\r\n");
    result.head = reply.substr(0, end);
    if (end != std::string::npos) result.body = reply.substr(end + 4);
    if (reply.size() > 12) std::from_chars(reply.data() + 9, reply.data() + 12, result.status);
    return result;
}

}  // namespace server_test
