/*
 * Reads the stored token or replaces it with a fresh one. A file that cannot be opened leaves the
 * line empty and is treated like a missing one, so a new token is written over it.
 */
#include "server/AdminToken.h"

#include <openssl/rand.h>

#include <array>
#include <fstream>

#include <fmt/format.h>

#include "server/FileStore.h"

namespace server {
namespace {

constexpr std::size_t kTokenBytes = 32;

}  // namespace

std::string new_admin_token() {
    std::array<unsigned char, kTokenBytes> bytes{};
    // RAND_bytes reports success with 1 only; any other result must not yield a token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw AdminTokenError("the random source failed");
    std::string token;
    for (unsigned char byte : bytes)
        token += fmt::format("{:02x}", byte);
    return token;
}

std::string kept_admin_token(const std::filesystem::path& file, bool renew) {
    if (!renew) {
        std::ifstream in(file);
        std::string token;
        std::getline(in, token);
        if (!token.empty()) return token;
    }
    std::string token = new_admin_token();
    try {
        replace_file(file.parent_path(), file, token + "\n",
                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    } catch (const FileStoreError& error) {
        throw AdminTokenError(error.what());
    }
    return token;
}

}  // namespace server
