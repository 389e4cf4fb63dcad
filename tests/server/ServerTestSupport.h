#pragma once
// Helpers for the makers' server tests: a scratch data root that removes itself, and a raw HTTP
// exchange over a loopback socket for requests a normal client would tidy up first.
#include <filesystem>
#include <string>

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

}  // namespace server_test
