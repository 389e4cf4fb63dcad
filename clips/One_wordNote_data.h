#pragma once
// One saved word of the word notebook and its stored form: a JSON object whose keys are the
// field names in declaration order (texts as strings, the section as a number, the flags as
// true/false). The notebook separator "㊣" inside a text is written as the JSON escape \u32a3,
// so a stored note never holds the separator and reads back with the text it had.
#include <optional>
#include <string>
#include <string_view>

class One_wordNote_data {
  public:
    static constexpr std::string_view kSeparator = "㊣";

    std::string hanzi;
    std::string fayin;
    // Its line breaks are "\r\n".
    std::string yisi;
    bool is_vesktolmar = false;
    std::string contents_name;
    int section_index = 0;
    std::string current_sentence;
    std::string current_sentence_yisil;
    bool is_to_remove = false;

    std::string to_json() const;
    // A note from its stored form; nothing when the text is no such object (a missing key takes
    // its default, a key of the wrong type makes the note unreadable).
    static std::optional<One_wordNote_data> from_json(std::string_view text);
};
