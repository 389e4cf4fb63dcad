/*
 * Defines the fixed site table, opens the storage of each site in it and finds the site for a
 * request path. SiteSet builds one Site per table entry in table order, and match returns the
 * first whose prefix fits, so the order of the table decides between nested sites. The backup site
 * has folders but no database.
 */
#include "server/Sites.h"

#include <stdexcept>

#include <fmt/format.h>

namespace server {

const std::vector<SiteInfo>& site_table() {
    static const std::vector<SiteInfo> table = [] {
        struct HostMount {
            std::string folder;
            std::string prefix;
        };
        struct SiteMount {
            std::string folder;
            std::string path;
            SiteKind kind;
        };
        const std::vector<HostMount> hosts{{"main", ""}, {"second", "/second"}};
        // The advert test twin lives inside the advert site's path: it comes first.
        const std::vector<SiteMount> sites{
            {"peltamor_vidad_ztest", "/wuxlor/peltamor_vidad/ztest/", SiteKind::advert},
            {"peltamor_vidad", "/wuxlor/peltamor_vidad/", SiteKind::advert},
            {"vesk_chinese_test", "/wuxlor/vesk_chinese_test/", SiteKind::clip},
            {"vesk_chinese_eng", "/wuxlor/vesk_chinese_eng/", SiteKind::clip},
            {"vesk_chinese_jp", "/wuxlor/vesk_chinese_jp/", SiteKind::clip},
        };
        std::vector<SiteInfo> all;
        all.push_back({"backup", "/backup/", SiteKind::backup});
        // Each host gets all five sites, so the table holds 11 entries with the backup. For
        // example, "second" and the clip test site give the folder "second/vesk_chinese_test" and
        // the prefix "/second/wuxlor/vesk_chinese_test/".
        for (const HostMount& host : hosts)
            for (const SiteMount& site : sites)
                all.push_back(
                    {host.folder + "/" + site.folder, host.prefix + site.path, site.kind});
        return all;
    }();
    return table;
}

// folder_ is built from info_, not from the moved parameter, so info_ must stay declared first.
// Likewise db_ is declared before contents_, so that the table is destroyed before the database it
// uses.
Site::Site(SiteInfo info, const std::filesystem::path& data_root)
    : info_(std::move(info)), folder_(data_root / info_.folder) {
    std::filesystem::create_directories(public_dir());
    std::filesystem::create_directories(private_dir());
    if (info_.kind == SiteKind::backup) return;
    db_ = std::make_unique<Database>(folder_ / "site.sqlite");
    contents_ = std::make_unique<ContentTable>(
        *db_, info_.kind == SiteKind::clip ? clip_table_layout() : advert_table_layout());
}

SiteSet::SiteSet(const std::filesystem::path& data_root) : root_(data_root) {
    for (const SiteInfo& info : site_table())
        sites_.push_back(std::make_unique<Site>(info, root_));
}

// The rest has no leading slash: "/backup/a.mp4" leaves "a.mp4". It is a view into the caller's
// path, and stays untouched when nothing matches.
Site* SiteSet::match(std::string_view path, std::string_view& rest) {
    for (const auto& site : sites_) {
        const std::string& prefix = site->info().url_prefix;
        if (path.size() >= prefix.size() && path.substr(0, prefix.size()) == prefix) {
            rest = path.substr(prefix.size());
            return site.get();
        }
    }
    return nullptr;
}

Site& SiteSet::by_folder(std::string_view folder) {
    for (const auto& site : sites_)
        if (site->info().folder == folder) return *site;
    throw std::out_of_range(fmt::format("no site in folder {}", folder));
}

}  // namespace server
