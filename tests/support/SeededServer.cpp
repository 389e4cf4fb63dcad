/*
 * Runs the makers' server over the shared seed and hands out settings whose three host keys carry
 * the port that start() returned.
 */
#include "tests/support/SeededServer.h"

#include "server/MakersServer.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/TestSettings.h"

namespace testkit {
namespace {

// A test asks a few things at a time.
constexpr std::size_t kWorkerThreads = 8;

}  // namespace

SeededServer::SeededServer() {
    server::ServerConfig config;
    // May block on the seed lock or throw, before any server exists.
    config.data_root = shared_seed_root();
    config.url_pw = kUrlPw;
    config.admin_token = kAdminToken;
    config.zip_password = kZipPw;
    config.worker_threads = kWorkerThreads;
    server_ = std::make_unique<server::MakersServer>(config);
    port_ = server_->start();
}

// Defaulted here because unique_ptr's deleter needs MakersServer complete, and the header only
// declares it.
SeededServer::~SeededServer() = default;

std::string SeededServer::base_address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

const std::filesystem::path& SeededServer::data_root() const {
    return shared_seed_root();
}

base::Settings SeededServer::settings() const {
    base::Settings s = own_settings();
    // All three hosts are this one server, told apart by path prefix.
    s.set("main_host", base_address());
    s.set("second_host", base_address() + "/second");
    s.set("backup_host", base_address() + "/backup");
    return s;
}

}  // namespace testkit
