#include "ServerTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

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

namespace {

int connect_loopback(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot connect");
    }
    return fd;
}

}  // namespace

RawReply raw_exchange(int port, const std::string& request) {
    int fd = connect_loopback(port);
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

RawConnection::RawConnection(int port, std::chrono::milliseconds deadline)
    : fd_(connect_loopback(port)) {
    timeval wait{static_cast<time_t>(deadline.count() / 1000),
                 static_cast<suseconds_t>((deadline.count() % 1000) * 1000)};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
}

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

std::optional<RawReply> RawConnection::next_reply(bool head_request) {
    char buffer[65536];
    while (true) {
        std::size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::size_t length = 0;
            std::size_t length_at = pending_.find("Content-Length: ");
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

bool RawConnection::closed_by_server() {
    char buffer[4096];
    while (true) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return true;
        if (n < 0) return errno == ECONNRESET;
    }
}

std::string server_program() {
    return std::string(VESK_BIN_DIR) + "/makers_server";
}

ServerProcess::ServerProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> argv_text{server_program()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char c = 0;
        if (::read(out[0], &c, 1) != 1) break;
        line.push_back(c);
    }
    ::close(out[0]);
    if (std::sscanf(line.c_str(), "listening on %d", &port_) != 1) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        reaped_ = true;
        throw std::runtime_error("the makers' server did not start: " + line);
    }
}

ServerProcess::~ServerProcess() {
    if (reaped_) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

void ServerProcess::signal(int number) const {
    ::kill(pid_, number);
}

std::optional<int> ServerProcess::wait_exit(std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (true) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            return status;
        }
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

long ServerProcess::resident_kib() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace server_test
