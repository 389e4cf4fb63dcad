// makers_server: seeds a data root, serves one on 127.0.0.1, or lists the rows of one site.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/base/Settings.h"
#include "server/CommandLine.h"
#include "server/MakersServer.h"
#include "server/Seed.h"
#include "server/SiteListing.h"

namespace {

// SIGINT and SIGTERM are blocked in every thread (before any is made) and taken by one that
// waits for them, since stopping is not something a signal handler may do.
sigset_t block_stop_signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// Every open connection holds a descriptor: the soft limit goes up to the hard one.
void raise_descriptor_limit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        server::CommandLine line = server::CommandLine::parse(argc, argv);
        if (line.help) {
            std::fputs(server::CommandLine::usage().c_str(), stdout);
            return 0;
        }
        if (line.list_site) {
            server::print_site_rows(*line.data_root, *line.list_site, std::cout);
            return 0;
        }
        base::install_settings(base::Settings::from_file(
            line.settings_file ? *line.settings_file : base::Settings::default_file()));
        if (line.seed) {
            server::seed_data_root(
                server::SeedOptions::from_settings(base::settings(), *line.data_root));
            std::printf("seeded %s\n", line.data_root->c_str());
            return 0;
        }
        server::ServerConfig config = server::ServerConfig::from_settings(base::settings());
        config.data_root = *line.data_root;
        config.port = line.port;
        const sigset_t signals = block_stop_signals();
        raise_descriptor_limit();
        server::MakersServer http(config);
        std::printf("listening on %d\n", http.start());
        std::fflush(stdout);
        int received = 0;
        sigwait(&signals, &received);
        // Running requests finish, the databases close as `http` goes.
        http.stop();
        return 0;
    } catch (const server::UsageError& error) {
        std::fprintf(stderr, "%s\n\n%s", error.what(), server::CommandLine::usage().c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "makers_server: %s\n", error.what());
        return 1;
    }
}
