#pragma once
// Builds study files for tests, the benchmark and the fuzz corpus: valid sections with every
// required key, which a test then breaks in the one way it wants to check.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fixture {

inline const std::vector<std::string> kCellHanzi = {"你", "好", "，", "世", "界", "！"};
inline const std::vector<std::string> kCellPinyin = {"nǐ", "hǎo", "", "shì", "jiè", ""};

inline nlohmann::json section(const std::string& timeA, const std::string& timeB,
                              const std::string& vidad = "你好，世界！") {
    nlohmann::json s = {{"timeA", timeA},
                        {"timeB", timeB},
                        {"vidad", vidad},
                        {"pinyin", "nǐ hǎo, shìjiè!"},
                        {"vidad_blank", "你_，世_！"},
                        {"shuoming1", "你好 [nǐhǎo] : 안녕\n世界 [shìjiè] : 세상"},
                        {"shuoming2", "안녕, 세상!"},
                        {"shuoming3", ""}};
    for (std::size_t j = 1; j <= 40; ++j) {
        const bool used = j <= kCellHanzi.size();
        s["hanzi" + std::to_string(j)] = used ? kCellHanzi[j - 1] : "";
        s["pinyin" + std::to_string(j)] = used ? kCellPinyin[j - 1] : "";
    }
    return s;
}

// "title", "subtitle" and "section_k" holding the k-th object as JSON text.
inline nlohmann::json study_object(const std::vector<nlohmann::json>& sections) {
    nlohmann::json file = {{"title", "1 / 你好 / 인사"}, {"subtitle", "greeting / 인사 / 你好"}};
    for (std::size_t k = 1; k <= sections.size(); ++k)
        file["section_" + std::to_string(k)] = sections[k - 1].dump();
    return file;
}

inline std::string study_file(const std::vector<nlohmann::json>& sections) {
    return study_object(sections).dump();
}

// Sections at 2.5 s steps until the file text holds at least `bytes` bytes.
inline std::string study_file_of_size(std::size_t bytes) {
    nlohmann::json file = study_object({});
    std::size_t size = file.dump().size();
    for (int k = 1; size < bytes; ++k) {
        const std::string key = "section_" + std::to_string(k);
        const nlohmann::json text =
            section(std::to_string(k * 2.5), std::to_string(k * 2.5 + 2.0)).dump();
        size += key.size() + text.dump().size() + 4;  // quotes, colon and comma
        file[key] = text;
    }
    return file.dump();
}

}  // namespace fixture
