#pragma once
// A raw HTTP exchange over a loopback socket with the makers' server, for requests a normal
// client would tidy up first. Every send and receive has a deadline, so a server that stops
// answering fails the test instead of hanging it.
#include <string>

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

}  // namespace server_test
