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

const std::vector<Script>& script_table() {
    constexpr SiteKind clip = SiteKind::clip;
    constexpr SiteKind advert = SiteKind::advert;
    constexpr bool pw = true;
    constexpr bool token = true;
    constexpr BodyKind read = BodyKind::small_form;
    constexpr BodyKind write = BodyKind::write_form;
    constexpr BodyKind upload = BodyKind::upload;
    static const std::vector<Script> table{
        {clip, "get_vesk_content_list.php", "POST", pw, !token, read, &content_list,
         &content_list_at_hand},
        {clip, "get_vesk_content_list_by_showToday.php", "POST", pw, !token, read,
         &content_list_by_date, &content_list_by_date_at_hand},
        {clip, "Movie_Backup/_phps/get_backup_list.php", "GET", !pw, !token, read, &backup_list},
        {clip, "check_db.php", "POST", pw, !token, read, &check_db},
        {clip, "update_error_report.php", "POST", pw, !token, read, &update_error_report},
        {clip, "file_uploader.php", "POST", !pw, token, upload, &clip_file_upload},
        {clip, "register_new_content.php", "POST", pw, token, write, &register_new_content},
        {clip, "update_content.php", "POST", pw, token, write, &update_clip_content},
        {clip, "set_show_todays.php", "POST", pw, token, write, &set_show_todays},
        {clip, "update_screen_transform.php", "POST", pw, token, write,
         &update_clip_screen_transform},
        {clip, "Make_tesContent.php", "POST", pw, token, write, &make_test_content},
        {clip, "unmake_testContent.php", "POST", pw, token, write, &unmake_test_content},
        {clip, "Update_rawSubtitle.php", "POST", pw, token, write, &update_raw_subtitle},
        {clip, "update_menu.php", "POST", pw, token, write, &update_menu},
        {clip, "Movie_Backup/_phps/Make_backup_list.php", "POST", pw, token, write,
         &make_backup_list},
        {advert, "get_content_list.php", "GET", !pw, !token, read, &content_list,
         &content_list_at_hand},
        {advert, "uploader.php", "POST", !pw, token, upload, &advert_file_upload},
        {advert, "add_content.php", "POST", !pw, token, write, &add_advert_content},
        {advert, "update_content.php", "POST", !pw, token, write, &update_advert_content},
        {advert, "update_screen_transform.php", "POST", pw, token, write,
         &update_advert_screen_transform},
    };
    return table;
}

Response text_reply(std::string text, int status) {
    Response response = Response::text(std::move(text), std::string(text_type));
    response.status = status;
    return response;
}

std::optional<std::string> field(const ScriptCall& call, std::string_view name) {
    return call.form.fields.first(name);
}

Response missing_field(std::string_view name) {
    return text_reply(fmt::format("the form lacks \"{}\"", name), 400);
}

ContentTable::Row sent_columns(const ScriptCall& call,
                               std::initializer_list<std::string_view> names) {
    ContentTable::Row row;
    for (std::string_view name : names)
        if (auto value = field(call, name)) row.emplace(std::string(name), std::move(*value));
    return row;
}

Response update_rows_of_filename(const ScriptCall& call, ContentTable::Row values) {
    auto changed = change_rows(call, std::move(values));
    if (!changed) return missing_field("filename");
    return text_reply(std::to_string(*changed));
}

Response update_content_rows(const ScriptCall& call, ContentTable::Row values) {
    auto changed = change_rows(call, std::move(values));
    if (!changed) return missing_field("filename");
    if (*changed == 0) return text_reply("db add fail: no such content", 404);
    return text_reply(std::string(db_add_success));
}

Response insert_row(const ScriptCall& call, ContentTable::Row values) {
    auto filename = field(call, "filename");
    if (!filename) return missing_field("filename");
    if (!is_safe_name(*filename)) return text_reply("db add fail: file code refused", 400);
    values["filename"] = std::move(*filename);
    if (!call.site.contents()->insert(values))
        return text_reply("db add fail: the file code is registered already", 409);
    return text_reply(std::string(db_add_success));
}

}  // namespace server
