#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace server_test {

ScratchDir::ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vesk_server_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

RawReply raw_exchange(int port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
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
    ::close(fd);

    RawReply result;
    std::size_t end = reply.find("\r\n\r\n");
    result.head = reply.substr(0, end);
    if (end != std::string::npos) result.body = reply.substr(end + 4);
    if (reply.size() > 12) std::from_chars(reply.data() + 9, reply.data() + 12, result.status);
    return result;
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace server_test
