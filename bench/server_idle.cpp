// Holds many idle keep-alive connections to a running makers' server: each asks for one file,
// then sends nothing more. Prints "holding N" once every connection is open and answered, keeps
// them for the given time, then says how many the server kept open (an idle connection may only
// be closed by the server's keep-alive timeout, which the caller sets longer than the hold).
//   bench_server_idle PORT COUNT SECONDS
// Exits 1 when a connection could not be opened or answered, or was closed while held.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view kRequest =
    "GET /wuxlor/vesk_chinese_test/update.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// How long all the connections together may take to be answered.
constexpr std::chrono::seconds kAnswerDeadline{60};

bool parse_number(const char* text, long& out) {
    std::string_view view = text;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), out);
    return error == std::errc() && end == view.data() + view.size() && out > 0;
}

int open_connection(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::send(fd, kRequest.data(), kRequest.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(kRequest.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads every answer's head; false when one does not come in time.
bool wait_for_answers(std::vector<pollfd>& fds) {
    std::vector<std::string> got(fds.size());
    std::size_t answered = 0;
    const auto until = std::chrono::steady_clock::now() + kAnswerDeadline;
    for (pollfd& p : fds)
        p.events = POLLIN;
    while (answered < fds.size() && std::chrono::steady_clock::now() < until) {
        if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & POLLIN) || fds[i].events == 0) continue;
            char buffer[512];
            ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            got[i].append(buffer, static_cast<std::size_t>(n));
            if (got[i].find("\r\n\r\n") != std::string::npos) {
                fds[i].events = 0;
                ++answered;
            }
        }
    }
    return answered == fds.size();
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    long count = 0;
    long seconds = 0;
    if (argc != 4 || !parse_number(argv[1], port) || !parse_number(argv[2], count) ||
        !parse_number(argv[3], seconds)) {
        std::fprintf(stderr, "usage: bench_server_idle PORT COUNT SECONDS\n");
        return 2;
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);

    std::vector<pollfd> fds;
    for (long i = 0; i < count; ++i) {
        int fd = open_connection(static_cast<int>(port));
        if (fd < 0) {
            std::fprintf(stderr, "connection %ld could not be opened\n", i);
            return 1;
        }
        fds.push_back({fd, 0, 0});
    }
    if (!wait_for_answers(fds)) {
        std::fprintf(stderr, "not every connection was answered\n");
        return 1;
    }
    std::printf("holding %ld\n", count);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));

    for (pollfd& p : fds)
        p.events = POLLRDHUP;
    ::poll(fds.data(), fds.size(), 0);
    long open = 0;
    for (const pollfd& p : fds) {
        if (!(p.revents & (POLLRDHUP | POLLHUP | POLLERR))) ++open;
        ::close(p.fd);
    }
    std::printf("held %ld of %ld idle connections for %ld s\n", open, count, seconds);
    return open == count ? 0 : 1;
}
