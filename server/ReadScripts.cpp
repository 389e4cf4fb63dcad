/*
 * Answers the reading scripts from a site's content table and from the backup list file in its
 * private folder. Each content list has two entry points: the at-hand one gives the list only if
 * it is rendered already, and when it gives nothing the plain one answers through list_json().
 */
#include "server/ReadScripts.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "server/Seed.h"

namespace server {

Response content_list(const ScriptCall& call) {
    return Response::shared(call.site.contents()->list_json(ListOrder::registration),
                            std::string(kJsonType));
}

Response content_list_by_date(const ScriptCall& call) {
    return Response::shared(call.site.contents()->list_json(ListOrder::show_today),
                            std::string(kJsonType));
}

namespace {

// Both at-hand functions end here. A null list becomes "nothing", which sends the request on to
// the script's `run` function.
std::optional<Response> rendered(const ScriptCall& call, ListOrder order) {
    auto list = call.site.contents()->rendered_list(order);
    if (!list) return std::nullopt;
    return Response::shared(std::move(list), std::string(kJsonType));
}

}  // namespace

std::optional<Response> content_list_at_hand(const ScriptCall& call) {
    return rendered(call, ListOrder::registration);
}

std::optional<Response> content_list_by_date_at_hand(const ScriptCall& call) {
    return rendered(call, ListOrder::show_today);
}

Response backup_list(const ScriptCall& call) {
    std::ifstream in(call.site.private_dir() / kBackupListFile, std::ios::binary);
    std::ostringstream read;
    // A list file that cannot be opened leaves the text empty, so the answer is an empty list and
    // not an error.
    if (in) read << in.rdbuf();
    std::string text = read.str();
    const std::string& base = call.settings.own_base;
    if (!base.empty()) {
        // Addresses seeded without a host are on the backup host this server serves.
        const std::string from = fmt::format("{}{}/", kBackupAddressMark, kSeededBackupBase);
        // With an own base B and a seeded base "/backup", the mark followed by "/backup/" becomes
        // the mark followed by B and "/backup/". Addresses that already have a host do not match,
        // because the mark must stand right before the seeded base.
        const std::string to = fmt::format("{}{}{}/", kBackupAddressMark, base, kSeededBackupBase);
        for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
            text.replace(at, from.size(), to);
    }
    return Response::text(std::move(text), std::string(kTextType));
}

// A missing field is a 400, while a file code without rows is an ordinary answer with status 200.
Response check_db(const ScriptCall& call) {
    auto filename = field(call, "filename");
    if (!filename) return missing_field("filename");
    std::size_t count = call.site.contents()->count(*filename);
    if (count == 1) return text_reply("good, we have one file.");
    if (count == 0) return text_reply("no file");
    return text_reply(fmt::format("we have {} files.", count));
}

}  // namespace server
