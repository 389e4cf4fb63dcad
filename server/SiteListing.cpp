/*
 * Writes one site's rows and failure reports as tab-separated text. The folder name is looked up
 * in the site table and its database file is checked before a Site is built, so both listing
 * errors are thrown before any output. The layout's column list then drives the heading and each
 * row, which keeps the fields aligned.
 */
#include "server/SiteListing.h"

#include <string>

#include <fmt/format.h>

#include "server/Sites.h"

namespace server {
namespace {

// Escaping the backslash as well keeps the output reversible: a real tab becomes \t, while a
// backslash followed by a t becomes \\t.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

}  // namespace

void print_site_rows(const std::filesystem::path& data_root, std::string_view site_folder,
                     std::ostream& out) {
    const SiteInfo* info = nullptr;
    std::string known;
    for (const SiteInfo& candidate : site_table()) {
        // The backup host has no content table to list.
        if (candidate.kind == SiteKind::backup) continue;
        if (candidate.folder == site_folder) info = &candidate;
        known += fmt::format("\n  {}", candidate.folder);
    }
    if (info == nullptr)
        throw ListingError(fmt::format("no site \"{}\"; the sites are:{}", site_folder, known));
    std::error_code ec;
    const std::filesystem::path database = data_root / info->folder / "site.sqlite";
    // Must come before the Site is built, because its constructor creates missing folders and the
    // database. A failed file check counts as a missing site.
    if (!std::filesystem::is_regular_file(database, ec))
        throw ListingError(fmt::format("{} holds no site {}", data_root.string(), info->folder));

    Site site(*info, data_root);
    const TableLayout& layout = site.contents()->layout();
    std::string line;
    for (std::string_view column : layout.columns)
        line += fmt::format("{}{}", line.empty() ? "" : "\t", column);
    out << line << '\n';
    for (const ContentTable::Row& row : site.contents()->rows(ListOrder::registration)) {
        line.clear();
        // The tab depends on the index, not on an empty line as in the heading: an empty first
        // field must still be followed by its tab.
        for (std::size_t i = 0; i < layout.columns.size(); ++i)
            line +=
                fmt::format("{}{}", i ? "\t" : "", escaped(row.find(layout.columns[i])->second));
        out << line << '\n';
    }
    auto reports = site.contents()->error_reports();
    if (reports.empty()) return;
    out << "reports\n";
    for (const auto& [filename, count] : reports)
        out << escaped(filename) << '\t' << count << '\n';
}

}  // namespace server
