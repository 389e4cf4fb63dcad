#pragma once
// Helpers for the makers' server tests: a scratch data root that removes itself, and a raw HTTP
// exchange over a loopback socket for requests a normal client would tidy up first.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server_test {

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct RawReply {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
};

// Sends `request` as it is to 127.0.0.1:port and reads until the server closes.
RawReply raw_exchange(int port, const std::string& request);

void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);

// A loopback connection for requests sent piece by piece. Every read waits at most `deadline`.
class RawConnection {
  public:
    explicit RawConnection(int port,
                           std::chrono::milliseconds deadline = std::chrono::milliseconds(5000));
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection();

    // False once the server has closed or reset the connection.
    bool send(const std::string& bytes);
    // The next reply, read up to the end of its body by Content-Length (a reply to HEAD has no
    // body: say so); nothing when the connection ends or the deadline passes first.
    std::optional<RawReply> next_reply(bool head_request = false);
    // True when the server closes the connection within the deadline.
    bool closed_by_server();
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    std::string pending_;
};

// The makers_server program run as a child on a port of its own, killed (-9) and reaped when the
// object goes if it has not ended by then.
class ServerProcess {
  public:
    // Starts the program with `args` and waits (up to 30 s) for its "listening on" line; throws
    // std::runtime_error when it does not come.
    explicit ServerProcess(const std::vector<std::string>& args);
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    void signal(int number) const;
    // The wait status once the program has ended, or nothing when it runs on past `deadline`.
    std::optional<int> wait_exit(std::chrono::milliseconds deadline);
    // The program's resident memory now, in KiB (from /proc).
    long resident_kib() const;

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool reaped_ = false;
};

// The path of the makers_server program beside the tests.
std::string server_program();

}  // namespace server_test
