#pragma once
// The scripts that write clip rows and the clip sites' text files. Each runs only for a request
// that carried the admin token (the error report excepted: the phones send it).
#include "server/Script.h"

namespace server {

// A new row from the register form; "update_date" is the "upload_date" sent, "transform" and
// "show_today" start empty. The file code must be a plain name.
Response register_new_content(const ScriptCall& call);
// The update form's columns on every row of "filename"; the others are kept.
Response update_clip_content(const ScriptCall& call);
// "filenames[]" and "show_todays[]" pairs, applied in the order sent.
Response set_show_todays(const ScriptCall& call);
// "transform" on every row of each "filenames[]".
Response update_clip_screen_transform(const ScriptCall& call);
// Counts a report that "filename" failed to play.
Response update_error_report(const ScriptCall& call);
// "etc" of "filename" becomes the "etc" sent, or "test" when none was sent.
Response make_test_content(const ScriptCall& call);
// "etc" of "filename" becomes empty.
Response unmake_test_content(const ScriptCall& call);
// "raw_subtitles" of "filename" becomes the one sent.
Response update_raw_subtitle(const ScriptCall& call);
// "content" becomes the site's "menu_edited.txt".
Response update_menu(const ScriptCall& call);
// "strs" becomes the fallback-video list.
Response make_backup_list(const ScriptCall& call);

}  // namespace server
