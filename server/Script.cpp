/*
 * Ties each script's name to its access needs, body kind and function, and gives those functions
 * their common steps. A function gets a ScriptCall, reads its form through field() or
 * sent_columns(), changes the content table through one of the update or insert helpers, and
 * answers with a short text and a status. The helpers tell a missing "filename" apart from one
 * that matches no row.
 */
#include "server/Script.h"

#include <fmt/format.h>

#include "server/AdvertWriteScripts.h"
#include "server/ClipWriteScripts.h"
#include "server/PathCheck.h"
#include "server/ReadScripts.h"
#include "server/UploadScripts.h"

namespace server {
namespace {

// The rows of the form's "filename" changed; nothing when no "filename" was sent.
std::optional<std::size_t> change_rows(const ScriptCall& call, ContentTable::Row values) {
    auto filename = field(call, "filename");
    if (!filename) return std::nullopt;
    return call.site.contents()->update({{std::move(*filename), std::move(values)}});
}

}  // namespace

// The table is built on the first call and shared by later ones; C++ makes that first build
// thread-safe.
const std::vector<Script>& script_table() {
    constexpr SiteKind kClip = SiteKind::clip;
    constexpr SiteKind kAdvert = SiteKind::advert;
    constexpr bool kPw = true;
    constexpr bool kToken = true;
    constexpr BodyKind kRead = BodyKind::small_form;
    constexpr BodyKind kWrite = BodyKind::write_form;
    constexpr BodyKind kUpload = BodyKind::upload;
    // The columns are kind, name, method, "pw", admin token, body kind, `run` and, optionally,
    // `at_hand`. The two flags are both bool, so swapping them would still compile; the named
    // constants make the order visible. Each row with kWrite or kUpload asks for the admin token,
    // and the GET rows ask for neither. Names must be unique within a kind, because the lookup in
    // route() keeps the last match.
    static const std::vector<Script> table{
        {kClip, "get_vesk_content_list.php", "POST", kPw, !kToken, kRead, &content_list,
         &content_list_at_hand},
        {kClip, "get_vesk_content_list_by_showToday.php", "POST", kPw, !kToken, kRead,
         &content_list_by_date, &content_list_by_date_at_hand},
        {kClip, "Movie_Backup/_phps/get_backup_list.php", "GET", !kPw, !kToken, kRead,
         &backup_list},
        {kClip, "check_db.php", "POST", kPw, !kToken, kRead, &check_db},
        {kClip, "update_error_report.php", "POST", kPw, !kToken, kRead, &update_error_report},
        {kClip, "file_uploader.php", "POST", !kPw, kToken, kUpload, &clip_file_upload},
        {kClip, "register_new_content.php", "POST", kPw, kToken, kWrite, &register_new_content},
        {kClip, "update_content.php", "POST", kPw, kToken, kWrite, &update_clip_content},
        {kClip, "set_show_todays.php", "POST", kPw, kToken, kWrite, &set_show_todays},
        {kClip, "update_screen_transform.php", "POST", kPw, kToken, kWrite,
         &update_clip_screen_transform},
        {kClip, "Make_tesContent.php", "POST", kPw, kToken, kWrite, &make_test_content},
        {kClip, "unmake_testContent.php", "POST", kPw, kToken, kWrite, &unmake_test_content},
        {kClip, "Update_rawSubtitle.php", "POST", kPw, kToken, kWrite, &update_raw_subtitle},
        {kClip, "update_menu.php", "POST", kPw, kToken, kWrite, &update_menu},
        {kClip, "Movie_Backup/_phps/Make_backup_list.php", "POST", kPw, kToken, kWrite,
         &make_backup_list},
        {kAdvert, "get_content_list.php", "GET", !kPw, !kToken, kRead, &content_list,
         &content_list_at_hand},
        {kAdvert, "uploader.php", "POST", !kPw, kToken, kUpload, &advert_file_upload},
        {kAdvert, "add_content.php", "POST", !kPw, kToken, kWrite, &add_advert_content},
        {kAdvert, "update_content.php", "POST", !kPw, kToken, kWrite, &update_advert_content},
        {kAdvert, "update_screen_transform.php", "POST", kPw, kToken, kWrite,
         &update_advert_screen_transform},
    };
    return table;
}

// The status is set after the text response is built, so it replaces whatever status
// Response::text() gave.
Response text_reply(std::string text, int status) {
    Response response = Response::text(std::move(text), std::string(kTextType));
    response.status = status;
    return response;
}

std::optional<std::string> field(const ScriptCall& call, std::string_view name) {
    return call.form.fields.first(name);
}

Response missing_field(std::string_view name) {
    return text_reply(fmt::format("the form lacks \"{}\"", name), 400);
}

// A name the form did not send is left out and not stored as empty, so an update names only the
// columns sent. For names "a" and "b" and a form with b=2 and c=3, the row holds just b=2.
ContentTable::Row sent_columns(const ScriptCall& call,
                               std::initializer_list<std::string_view> names) {
    ContentTable::Row row;
    for (std::string_view name : names)
        if (auto value = field(call, name)) row.emplace(std::string(name), std::move(*value));
    return row;
}

// No matching row is still a success here and answers "0"; update_content_rows() turns the same
// count into a 404.
Response update_rows_of_filename(const ScriptCall& call, ContentTable::Row values) {
    auto changed = change_rows(call, std::move(values));
    if (!changed) return missing_field("filename");
    return text_reply(std::to_string(*changed));
}

// Three outcomes: nothing means no "filename" was sent (400), 0 means no row changed (404), and a
// higher count is a success.
Response update_content_rows(const ScriptCall& call, ContentTable::Row values) {
    auto changed = change_rows(call, std::move(values));
    if (!changed) return missing_field("filename");
    if (*changed == 0) return text_reply("db add fail: no such content", 404);
    return text_reply(std::string(kDbAddSuccess));
}

Response insert_row(const ScriptCall& call, ContentTable::Row values) {
    auto filename = field(call, "filename");
    if (!filename) return missing_field("filename");
    // The code is checked before it is stored, because file names are built from it, such as the
    // code followed by ".zip".
    if (!is_safe_name(*filename)) return text_reply("db add fail: file code refused", 400);
    // This overrides a "filename" that `values` may already hold, so the row is stored under the
    // code just checked.
    values["filename"] = std::move(*filename);
    // A false result is read as a code that already has a row, hence the conflict status and not a
    // 400.
    if (!call.site.contents()->insert(values))
        return text_reply("db add fail: the file code is registered already", 409);
    return text_reply(std::string(kDbAddSuccess));
}

}  // namespace server
