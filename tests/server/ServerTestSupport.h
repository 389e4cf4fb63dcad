#pragma once
// Raw HTTP over loopback sockets with the makers' server, for requests a normal client would tidy
// up first or send piece by piece, and the makers_server program run as a child of the test.
// Every send and receive has a deadline, so a server that stops answering fails the test instead
// of hanging it.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace server_test {

struct RawReply {
    int status = 0;
    std::string head;  // status line and headers
    std::string body;
    bool timed_out = false;  // the reply stopped coming before it was whole
};

// Sends `request` as it is to 127.0.0.1:port and reads one reply: up to the end of its body by
// Content-Length, or until the server closes.
RawReply raw_exchange(int port, const std::string& request);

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

// The makers_server program (beside the tests) run as a child with `args`, serving on the port
// it printed; killed and reaped when the object goes if it has not ended by then.
class ServerProcess {
  public:
    // Waits (up to 30 s) for the program's "listening on" line; throws std::runtime_error when
    // it does not come.
    explicit ServerProcess(const std::vector<std::string>& args);

    int port() const { return port_; }
    void signal(int number) { child_.signal(number); }
    // How the program ended, waiting at most `limit` (then it is killed).
    testkit::ChildEnd wait(std::chrono::milliseconds limit) { return child_.wait(limit); }
    // The program's resident memory now, in KiB (from /proc).
    long resident_kib() const;

  private:
    testkit::ChildProcess child_;
    int port_ = 0;
};

}  // namespace server_test
