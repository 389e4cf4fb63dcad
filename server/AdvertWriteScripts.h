#pragma once
// The scripts that write advert rows. Each runs only for a request that carried the admin token.
#include "server/Script.h"

namespace server {

// A new row from the add form; "update_date" is the "upload_date" sent, "score" is "0",
// "transform" and "etc" start empty and "ios_check" is the setting's. The content key must be a
// plain name.
Response add_advert_content(const ScriptCall& call);
// The update form's columns on every row of "filename"; the others are kept.
Response update_advert_content(const ScriptCall& call);
// "transform" on every row of "filename".
Response update_advert_screen_transform(const ScriptCall& call);

}  // namespace server
