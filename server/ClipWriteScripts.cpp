/*
 * Handles the clip sites' write requests: each script takes its fields from the form, answers
 * early when a required one is missing, and then changes either table rows or a text file.
 * Single-file changes go through the shared row helpers. The two list scripts build a batch of
 * changes and pass it to the contents table in one call, replying with the number it returns.
 */
#include "server/ClipWriteScripts.h"

#include <fmt/format.h>

#include "server/FileStore.h"
#include "server/Seed.h"

namespace server {

Response register_new_content(const ScriptCall& call) {
    ContentTable::Row row =
        sent_columns(call, {"level", "sentence_count", "raw_subtitles", "upload_date", "etc"});
    row.merge(ContentTable::Row{{"update_date", row["upload_date"]}});
    return insert_row(call, std::move(row));
}

Response update_clip_content(const ScriptCall& call) {
    ContentTable::Row values =
        sent_columns(call, {"level", "sentence_count", "raw_subtitles", "update_date", "etc"});
    return update_content_rows(call, std::move(values));
}

Response set_show_todays(const ScriptCall& call) {
    std::vector<std::string> names = call.form.fields.all("filenames[]");
    std::vector<std::string> dates = call.form.fields.all("show_todays[]");
    // The two lists are matched by position alone, so unequal lengths would tie dates to the wrong
    // files. The request is refused before any change is built.
    if (names.size() != dates.size())
        return text_reply("every \"filenames[]\" needs its \"show_todays[]\"", 400);
    std::vector<ContentTable::Change> changes;
    // The first name goes with the first date, and so on. Moving out of both vectors is fine
    // because neither is read again.
    for (std::size_t i = 0; i < names.size(); ++i)
        changes.push_back({std::move(names[i]), {{"show_today", std::move(dates[i])}}});
    return text_reply(std::to_string(call.site.contents()->update(changes)));
}

Response update_clip_screen_transform(const ScriptCall& call) {
    auto transform = field(call, "transform");
    if (!transform) return missing_field("transform");
    std::vector<std::string> names = call.form.fields.all("filenames[]");
    if (names.empty()) return missing_field("filenames[]");
    std::vector<ContentTable::Change> changes;
    for (std::string& name : names)
        changes.push_back({std::move(name), {{"transform", *transform}}});
    return text_reply(std::to_string(call.site.contents()->update(changes)));
}

Response update_error_report(const ScriptCall& call) {
    auto filename = field(call, "filename");
    if (!filename) return missing_field("filename");
    // A false result from the table is answered with 404.
    if (!call.site.contents()->add_error_report(*filename)) return text_reply("no file", 404);
    return text_reply("reported");
}

Response make_test_content(const ScriptCall& call) {
    // The default applies only when field returns nothing.
    return update_rows_of_filename(call, {{"etc", field(call, "etc").value_or("test")}});
}

Response unmake_test_content(const ScriptCall& call) {
    return update_rows_of_filename(call, {{"etc", ""}});
}

Response update_raw_subtitle(const ScriptCall& call) {
    auto raw = field(call, "raw_subtitles");
    if (!raw) return missing_field("raw_subtitles");
    return update_rows_of_filename(call, {{"raw_subtitles", *raw}});
}

Response update_menu(const ScriptCall& call) {
    auto content = field(call, "content");
    if (!content) return missing_field("content");
    // An exception from replace_file is not caught here, so "menu saved" is sent only once the
    // call has returned. The menu goes to the public folder.
    replace_file(call.site.incoming_dir(), call.site.public_dir() / "menu_edited.txt", *content);
    return text_reply("menu saved");
}

Response make_backup_list(const ScriptCall& call) {
    auto list = field(call, "strs");
    if (!list) return missing_field("strs");
    // Unlike the menu, this list is stored in the private folder.
    replace_file(call.site.incoming_dir(), call.site.private_dir() / kBackupListFile, *list);
    return text_reply("list saved");
}

}  // namespace server
