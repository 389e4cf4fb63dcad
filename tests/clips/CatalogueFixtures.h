/*
 * Gives the catalogue tests their input at two stages. Raw elements have the string fields of the
 * content list, with a subtitle still in one piece, for tests that go through the parser. Finished
 * records skip the parser: their fields are set directly, so a test picks just the category, date
 * and series it needs.
 */
#pragma once
// Small builders of clip content-list elements and records for the catalogue tests.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "clips/vesk_ListDataSet.h"

namespace catalogue_test {

// A raw subtitle with the given category word, series piece and keywords piece.
inline std::string raw_subtitle(const std::string& category = "드라마",
                                const std::string& series = "환락송_2",
                                const std::string& keywords = "工作, 朋友") {
    // The parts are joined by ♨ and the pieces inside a part by "/". With the defaults the second
    // part reads "드라마/환락송_2/工作, 朋友", so an argument holding a "/" would shift the pieces after it.
    return "지금 뭐 하는 거야?♨" + category + "/" + series + "/" + keywords +
           "♨https://www.youtube.com/watch?v=abc123♨3: 工作♨我在__呢/工作/wo zai gong zuo ne♨1:24";
}

inline nlohmann::json element(const std::string& filename, const std::string& upload = "20240115",
                              const std::string& raw = raw_subtitle()) {
    // Numbers are written as strings here, such as "2" for the level.
    return {{"filename", filename},   {"level", "2"},
            {"sentence_count", "12"}, {"raw_subtitles", raw},
            {"upload_date", upload},  {"update_date", "20240116"},
            {"transform", "0/0/1/1"}, {"etc", ""},
            {"show_today", ""}};
}

// A parsed, split record.
inline std::shared_ptr<vesk_ListDataSet> record(const std::string& filename,
                                                vesk_ListDataSet::CATEGORY category,
                                                const std::string& upload = "20240115",
                                                const std::string& series = "환락송",
                                                int index = 1) {
    // The series name and its index are separate fields here, where the raw form joins them as
    // "환락송_2". Fields not set below keep their defaults.
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = filename;
    r->category = category;
    r->uploadTime = vesk_ListDataSet::str_date_to_dateTime(upload);
    r->zhongwen_mingzi = series;
    r->zhongwen_mingzi_index = index;
    return r;
}

// Has a file name and the error flag but no category or date, so a test can check that such a
// record is passed over.
inline std::shared_ptr<vesk_ListDataSet> error_record(const std::string& filename) {
    auto r = std::make_shared<vesk_ListDataSet>();
    r->common_fileName = filename;
    r->is_having_error = true;
    return r;
}

}  // namespace catalogue_test
