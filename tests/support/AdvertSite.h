#pragma once
// The real makers' server on 127.0.0.1 (a free port) over a fresh data root, for tests of the
// advert catalogue and package downloads: rows and package files are put in place first, then
// start() serves them and names the main host's base address.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/ContentTable.h"
#include "server/MakersServer.h"
#include "server/ServerConfig.h"
#include "server/Sites.h"

namespace testkit {

class AdvertSite {
  public:
    static constexpr const char* kSite = "main/peltamor_vidad";
    static constexpr const char* kTestSite = "main/peltamor_vidad_ztest";

    explicit AdvertSite(std::filesystem::path data_root) : root_(std::move(data_root)) {}
    ~AdvertSite() {
        if (server_) server_->stop();
    }
    AdvertSite(const AdvertSite&) = delete;
    AdvertSite& operator=(const AdvertSite&) = delete;

    // The site's served "contents/" folder, where packages are looked for.
    std::filesystem::path contents(bool test_site = false) const {
        return root_ / (test_site ? kTestSite : kSite) / "public" / "contents";
    }
    // A catalogue row (every value a text), before start().
    void add_row(const server::ContentTable::Row& row, bool test_site = false) {
        server::SiteSet sites(root_);
        sites.by_folder(test_site ? kTestSite : kSite).contents()->insert(row);
    }
    // Serves the data root; returns the main host's base address.
    std::string start() {
        server::ServerConfig config;
        config.data_root = root_;
        // The client's kept-alive connection must not hold the server's stop for long.
        config.keep_alive_timeout = std::chrono::seconds(1);
        server_ = std::make_unique<server::MakersServer>(config);
        const int port = server_->start();
        return "http://127.0.0.1:" + std::to_string(port);
    }

  private:
    std::filesystem::path root_;
    std::unique_ptr<server::MakersServer> server_;
};

// A catalogue row with every key the app reads.
inline server::ContentTable::Row advert_row(const std::string& key, const std::string& level,
                                            const std::string& upload, const std::string& update,
                                            const std::string& score = "1") {
    return {{"filename", key},
            {"name", "[" + key + "]"},
            {"subname", "광고 " + key},
            {"sentence_count", "3"},
            {"download_site", ""},
            {"bytes", "1000000"},
            {"transform", ""},
            {"etc", ""},
            {"ios_check", "1"},
            {"level", level},
            {"upload_date", upload},
            {"update_date", update},
            {"score", score}};
}

}  // namespace testkit
