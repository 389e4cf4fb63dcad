/*
 * Starts a makers' server inside the app and points the settings at it. The constructor settles on
 * a folder and a port, seeds the folder when it holds nothing, starts the server, and only then
 * sets the hosts and the admin token. The port is kept in a file from run to run because the
 * seeded data names it in addresses; when the server ends up on another one, the backup list is
 * rewritten to match.
 */
#include "app/EmbeddedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "platform/base/Log.h"
#include "platform/engine/Folders.h"
#include "server/AdminToken.h"
#include "server/MakersServer.h"
#include "server/Seed.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataRootName = "makers_server";
constexpr const char* kPortFileName = "makers_server.port";
constexpr const char* kMediaCacheName = "makers_server_media";
// Where the tools look for the token (ToolAdminToken).
constexpr std::string_view kTokenFileName = ToolAdminToken::kFileName;
constexpr const char* kHostKeys[] = {"main_host", "second_host", "backup_host"};

std::string base_for(int port) {
    return fmt::format("http://127.0.0.1:{}", port);
}

// Gives 0 for a missing file, for text that does not start with a number and for a port outside 1
// to 65535. The constructor takes 0 to mean that no port is known.
int read_port(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || port <= 0 || port > 65535) return 0;
    return port;
}

// Writes under a second name and renames it over the real one, so an interrupted write does not
// leave half a number behind. A failed rename is only logged, as the server already runs.
void write_port(const fs::path& file, int port) {
    fs::path temporary = file;
    temporary += ".writing";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec)
        base::log_warning(fmt::format("the embedded server's port was not kept: {}", ec.message()));
}

// A loopback port that is free now, for the first seed to name in its addresses.
int free_loopback_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    // sin_port stays 0 from the braces, which lets the system pick a port; getsockname then tells
    // which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // The socket is closed by now, so another program may take the port first; the constructor has
    // a second attempt for that.
    return port;
}

// A plain file at this path gives false, so nothing is seeded over it.
bool is_empty_or_missing(const fs::path& folder) {
    std::error_code ec;
    return !fs::exists(folder, ec) || (fs::is_directory(folder, ec) && fs::is_empty(folder, ec));
}

}  // namespace

// One host that is set is enough for a no, since the constructor overwrites all three.
bool EmbeddedServer::wanted(const base::Settings& settings) {
    for (const char* key : kHostKeys)
        if (!settings.get_string(key).empty()) return false;
    return true;
}

EmbeddedServer::EmbeddedServer(base::Settings& settings) {
    std::string token;
    try {
        const engine::Folders folders = engine::Folders::from_settings(settings);
        const fs::path data = folders.persistent_data();
        data_root_ = data / kDataRootName;
        const fs::path port_file = data / kPortFileName;
        int wanted_port = read_port(port_file);

        // Noted before seed_data_root fills the folder, because kept_admin_token is told of it
        // afterwards.
        const bool seeding = is_empty_or_missing(data_root_);
        if (seeding) {
            if (wanted_port == 0) wanted_port = free_loopback_port();
            server::SeedOptions seed = server::SeedOptions::from_settings(settings, data_root_);
            seed.backup_base = base_for(wanted_port) + "/backup";
            seed.media_cache = fs::path(folders.temporary_cache()) / kMediaCacheName;
            base::log_info(
                fmt::format("seeding the embedded makers' server in {}", data_root_.string()));
            server::seed_data_root(seed);
        }

        server::ServerConfig config = server::ServerConfig::from_settings(settings);
        config.data_root = data_root_;
        config.admin_token = server::kept_admin_token(data / kTokenFileName, seeding);
        token = config.admin_token;
        config.port = wanted_port;
        // Only the app may use it: not a page in the learner's browser, nor a name rebound to
        // this machine.
        config.own_host_only = true;
        try {
            server_ = std::make_unique<server::MakersServer>(config);
            port_ = server_->start();
        } catch (const server::ServerError&) {
            // Port 0 gives up the wanted port, and start() returns the one in use. A failure here
            // goes to the outer catch.
            config.port = 0;
            server_ = std::make_unique<server::MakersServer>(config);
            port_ = server_->start();
        }
        // Seeded for port 5000 but started on 5001, the list changes from the first base to the
        // second. With no wanted port there is no old base to replace.
        if (wanted_port != 0 && port_ != wanted_port)
            server::rebase_backup_list(data_root_, base_for(wanted_port) + "/backup",
                                       base_address() + "/backup");
        // Stored after the list was rewritten, so the next run asks for the port the list names.
        write_port(port_file, port_);
    } catch (const std::exception& error) {
        throw EmbeddedServerError(
            fmt::format("the embedded makers' server could not start: {}", error.what()));
    }
    // One server answers for all three hosts, told apart by path.
    settings.set("main_host", base_address());
    settings.set("second_host", base_address() + "/second");
    settings.set("backup_host", base_address() + "/backup");
    settings.set("admin_token", token);
    base::log_info(fmt::format("embedded makers' server on {}", base_address()));
}

EmbeddedServer::~EmbeddedServer() = default;

std::string EmbeddedServer::base_address() const {
    return base_for(port_);
}

}  // namespace app
