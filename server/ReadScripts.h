#pragma once
// The scripts that only read: the content lists, the fallback-video list and the database check.
#include "server/Script.h"

namespace server {

// The content list in registration order.
Response content_list(const ScriptCall& call);
// The clip content list by "show_today" date.
Response content_list_by_date(const ScriptCall& call);
// The same two lists when they are rendered already; nothing when the table must be read.
std::optional<Response> content_list_at_hand(const ScriptCall& call);
std::optional<Response> content_list_by_date_at_hand(const ScriptCall& call);
// The fallback-video list as it was last written, its addresses without a host ("/backup/...",
// as a seed without a backup host writes them) answered on the server's own base address.
Response backup_list(const ScriptCall& call);
// How many rows "filename" has: "good, we have one file." for one, "no file" for none, and a
// text holding neither for more.
Response check_db(const ScriptCall& call);

}  // namespace server
