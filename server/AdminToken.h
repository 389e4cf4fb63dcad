#pragma once
// The admin token of an embedded makers' server: made from the system's cryptographic random
// source and kept in a file that only its owner may read, where the app's tools find it. The
// token is never logged.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace server {

struct AdminTokenError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// 32 random bytes as 64 lower-case hexadecimal digits.
std::string new_admin_token();

// The token kept in `file`: its first line. A new token is made and written (temp + rename,
// mode 0600) when `renew` is set or the file is missing or holds none. Throws AdminTokenError.
std::string kept_admin_token(const std::filesystem::path& file, bool renew);

}  // namespace server
