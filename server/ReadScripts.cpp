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

Response backup_list(const ScriptCall& call) {
    std::ifstream in(call.site.private_dir() / kBackupListFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return Response::text(text.str(), std::string(kTextType));
}

Response check_db(const ScriptCall& call) {
    auto filename = field(call, "filename");
    if (!filename) return missing_field("filename");
    std::size_t count = call.site.contents()->count(*filename);
    if (count == 1) return text_reply("good, we have one file.");
    if (count == 0) return text_reply("no file");
    return text_reply(fmt::format("we have {} files.", count));
}

}  // namespace server
