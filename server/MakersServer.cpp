#include "server/MakersServer.h"

#include <optional>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "server/FileStore.h"
#include "server/HttpTransport.h"
#include "server/RequestHandler.h"
#include "server/Sites.h"

namespace server {

struct MakersServer::Impl {
    explicit Impl(ServerConfig c) : config(std::move(c)), sites(config.data_root) {
        if (config.admin_token.empty())
            base::log_warning("no admin token is set: every write and upload is refused");
        for (const SiteInfo& info : site_table())
            empty_scratch(sites.by_folder(info.folder).incoming_dir());
        transport.emplace(config);
    }

    ServerConfig config;
    SiteSet sites;
    // Made once the port is known, since a fallback-video address may be answered on it.
    std::optional<RequestHandler> handler;
    // Last, so that its threads are gone before the handler and the sites.
    std::optional<HttpTransport> transport;
};

MakersServer::MakersServer(ServerConfig config)
    : impl_(std::make_unique<Impl>(std::move(config))) {}

MakersServer::~MakersServer() {
    stop();
}

int MakersServer::start() {
    int bound = impl_->transport->bind();
    impl_->handler.emplace(impl_->sites, impl_->config.handler_settings(fmt::format(
                                             "http://{}:{}", impl_->config.host, bound)));
    impl_->transport->start(*impl_->handler);
    return bound;
}

void MakersServer::stop() {
    impl_->transport->stop();
}

int MakersServer::port() const {
    return impl_->transport->port();
}

}  // namespace server
