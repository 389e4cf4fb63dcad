/*
 * Turns form fields into column values for advert rows and leaves the table work to the shared
 * helpers, whose replies are returned as they are. Columns are picked by a fixed list of names in
 * each script.
 */
#include "server/AdvertWriteScripts.h"

namespace server {

Response add_advert_content(const ScriptCall& call) {
    ContentTable::Row row = sent_columns(call, {"bytes", "name", "subname", "level",
                                                "sentence_count", "upload_date", "download_site"});
    // The list's columns that the form lacks.
    row.merge(ContentTable::Row{{"update_date", row["upload_date"]},
                                {"score", "0"},
                                {"transform", ""},
                                {"etc", ""},
                                {"ios_check", call.settings.advert_ios_check}});
    return insert_row(call, std::move(row));
}

Response update_advert_content(const ScriptCall& call) {
    // "update_date" is among the accepted columns but "upload_date" is not, so this script does
    // not pass on a new upload date.
    ContentTable::Row values = sent_columns(call, {"name", "subname", "level", "sentence_count",
                                                   "update_date", "bytes", "download_site"});
    return update_content_rows(call, std::move(values));
}

Response update_advert_screen_transform(const ScriptCall& call) {
    auto transform = field(call, "transform");
    // Answers before any row is touched, and makes the dereference below valid.
    if (!transform) return missing_field("transform");
    return update_rows_of_filename(call, {{"transform", *transform}});
}

}  // namespace server
