#pragma once
// The fixed set of sites one makers' server answers for. Each site has its own folder under the
// data root: "site.sqlite" (its content rows), "public/" (the files served as they are) and
// "private/" (files only its scripts read). Clip and advert sites live on the main host ("/") and
// again on the second host ("/second"); the video backup host is mounted under "/backup".
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/ContentTable.h"
#include "server/Database.h"

namespace server {

enum class SiteKind { clip, advert, backup };

struct SiteInfo {
    std::string folder;      // below the data root, e.g. "main/vesk_chinese_test"
    std::string url_prefix;  // e.g. "/wuxlor/vesk_chinese_test/", always ending in "/"
    SiteKind kind;
};

// Every site, longest URL prefix first so that a nested site wins over its parent.
const std::vector<SiteInfo>& site_table();

class Site {
  public:
    // Creates the site's folders and database when missing; throws on I/O or database errors.
    Site(SiteInfo info, const std::filesystem::path& data_root);

    const SiteInfo& info() const { return info_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path public_dir() const { return folder_ / "public"; }
    std::filesystem::path private_dir() const { return folder_ / "private"; }
    // The content rows; null for the backup host, which only serves files.
    ContentTable* contents() { return contents_.get(); }

  private:
    SiteInfo info_;
    std::filesystem::path folder_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<ContentTable> contents_;
};

class SiteSet {
  public:
    explicit SiteSet(const std::filesystem::path& data_root);

    const std::filesystem::path& data_root() const { return root_; }
    // The site whose prefix starts `path`, with the rest of the path after the prefix; null when
    // no site matches.
    Site* match(std::string_view path, std::string_view& rest);
    // The site in `folder` ("main/vesk_chinese_eng"); throws std::out_of_range when unknown.
    Site& by_folder(std::string_view folder);

  private:
    std::filesystem::path root_;
    std::vector<std::unique_ptr<Site>> sites_;
};

}  // namespace server
