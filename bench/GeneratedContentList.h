/*
 * Draws the fields of each record from one random engine and appends the record to a single
 * growing string. The result sits in a function-local static, so the first call pays for the build
 * and later calls return the same text. A bench that wants to leave the build out of its timing
 * has to call once beforehand.
 */
#pragma once
// A large clip content list in the makers' server's format, made once per process from a fixed
// seed: Korean headlines, Chinese series, keywords and sentences, categories (some outside the
// four rows), levels and dates, every element readable. For the benches of the catalogue.
#include <fmt/format.h>

#include <random>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kGeneratedRecordCount = 20000;

namespace generated_detail {

// Draws n entries with repeats allowed. The pool must not be empty, because the index is a
// remainder by its size; n = 0 gives an empty string and uses no draw.
inline std::string pick(std::mt19937& g, const std::vector<std::string>& pool, int n,
                        const char* joiner = "") {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += joiner;
        out += pool[g() % pool.size()];
    }
    return out;
}

// Escapes only quotes and backslashes, so the text must hold no control characters. Going byte by
// byte is fine for UTF-8, whose multi-byte sequences never contain those two bytes.
inline std::string json_text(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace generated_detail

// The list's text (a JSON array of kGeneratedRecordCount elements).
inline const std::string& generated_content_list() {
    using namespace generated_detail;
    static const std::string text = [] {
        const std::vector<std::string> hangul = {
            "오늘",   "정말",   "우리", "같이",   "친구", "회사", "일이", "너무",
            "많아서", "피곤해", "밥",   "먹으러", "가자", "어디", "있어", "괜찮아"};
        const std::vector<std::string> hanzi = {"我", "你", "他", "们", "的", "是", "在", "有",
                                                "工", "作", "朋", "友", "吃", "饭", "今", "天",
                                                "明", "很", "好", "学", "习", "家", "人", "去"};
        const std::vector<std::string> pinyin = {"wǒ",  "nǐ",  "tā",   "men", "de",   "shì",
                                                 "zài", "yǒu", "gōng", "zuò", "péng", "yǒu",
                                                 "chī", "fàn", "jīn",  "tiān"};
        const std::vector<std::string> categories = {"드라마", "시트콤", "예능", "오락",
                                                     "연설",   "인터뷰", "뉴스", "브이로그"};
        // Every record shares this engine, so adding or removing a draw changes all the records
        // after it.
        std::mt19937 g(20240115);
        std::string out = "[";
        for (int i = 0; i < kGeneratedRecordCount; ++i) {
            const std::string series = pick(g, hanzi, 3 + static_cast<int>(g() % 3));
            // Six "♨" parts, the five authored ones and the clip length, in the shape
            // operate_subtitle splits. The length runs from "0:00" to "3:59".
            const std::string raw =
                pick(g, hangul, 8, " ") + "♨" + categories[g() % categories.size()] + "/" + series +
                "_" + std::to_string(g() % 40) + "/" + pick(g, hanzi, 2) + ", " +
                pick(g, hanzi, 2) + ", " + pick(g, hanzi, 2) +
                "♨https://www.youtube.com/watch?v=" + fmt::format("gen{:08d}", i) + "♨" +
                std::to_string(1 + g() % 9) + ":" + pick(g, hanzi, 2) + "♨" + pick(g, hanzi, 6) +
                "__" + pick(g, hanzi, 2) + "/" + pick(g, hanzi, 2) + "/" +
                pick(g, pinyin, 10, " ") + "♨" + fmt::format("{}:{:02}", g() % 4, g() % 60);
            // Days stop at 28 so that every month has them: remainders 4, 1 and 27 give
            // "20240228".
            const std::string date =
                fmt::format("{}{:02}{:02}", 2020 + g() % 5, 1 + g() % 12, 1 + g() % 28);
            if (i > 0) out += ",";
            // Doubled braces print as single ones. The index keeps file codes unique: record 7 is
            // "gen_00007".
            out += fmt::format(
                "{{\"filename\":\"gen_{:05d}\",\"level\":\"{}\",\"sentence_count\":\"{}\","
                "\"raw_subtitles\":{},\"upload_date\":\"{}\",\"update_date\":\"{}\","
                "\"transform\":\"0/210/720/405\",\"etc\":\"\",\"show_today\":\"\"}}",
                i, 1 + g() % 3, 5 + g() % 20, json_text(raw), date, date);
        }
        return out + "]";
    }();
    return text;
}

}  // namespace bench
