#pragma once
// The title and subtitle of one local clip study file, split into the fields the uploader
// shows, posts and checks. Every field is text and empty until parsed; a failed parse leaves
// the fields read before the failure set. Plain record, made fresh for every search.
#include <string>
#include <string_view>

class vesk_Upload_dataSet {
  public:
    static constexpr std::string_view kTitleSeparator = "_";
    static constexpr std::string_view kPartSeparator = "♨";
    // The parts an authored subtitle holds; registration appends the clip length as one more.
    static constexpr std::size_t kAuthoredParts = 5;

    std::string level;                     // title piece 1
    std::string fileName;                  // title piece 2, as split
    std::string section_count_forShowing;  // title piece 3
    std::string raw_subTitles;             // the whole subtitle as read
    std::string intro_title;               // part [0], trimmed
    std::string category;                  // part [1], first "/" piece
    std::string content_name;              // part [1], series name, trimmed
    std::string content_index;             // part [1], series index, trimmed
    std::string content_keywords;          // part [1], third "/" piece
    std::string url;                       // part [2], as split
    std::string zhongyao_section;          // part [3] before ":", trimmed
    std::string zhongyao_section_keyword;  // part [3] after ":", trimmed
    std::string subtitle_chinese;          // part [4], trimmed
    std::string vdo_length;                // clip length text, set by the search
    std::size_t subtitle_part_count = 0;   // parts of the subtitle at "♨" (0 when none)

    // Level, file code and shown section count from at least three "_" pieces (later ones are
    // ignored); false otherwise.
    bool operate_title(std::string_view title);
    // Stores the text in raw_subTitles, then fills the part fields; false when there are fewer
    // than five parts or part [1] or [3] does not split as authored.
    bool operate_subtitle(std::string_view subtitle);
};
