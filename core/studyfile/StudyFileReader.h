#pragma once
// The common core of every study-file reader: the plain study-file text (a JSON object with
// "title", "subtitle" and "section_1".."section_N", each section value a JSON text of its own)
// into N Section_DBs records in section-number order. Either the whole array comes back or a
// StudyFileError says what is wrong; no partial result, no record with a missing field.
// Parsing reuses one parser per thread, so a thread keeps the buffers of its largest file.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/studyfile/Section_DBs.h"

struct StudyFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StudyFileReader {
  public:
    // Turns the sentence with its key characters blanked into the form with every character
    // blanked; readers that leave that form null pass none.
    using AllBlankForm = std::string (*)(std::string_view);

    // Parses `plain_text`; it must be a JSON object. Keeps only what the sections need.
    explicit StudyFileReader(std::string_view plain_text);

    // Number of top-level keys less two (the title and subtitle); may be below 1.
    int section_count() const { return section_count_; }

    // Records of sections 1..N. Fails when N < 1, a section key is missing, a section value is
    // not a JSON object text, a required key is missing or not a text, or a time is no number.
    std::vector<Section_DBs> read_sections(AllBlankForm all_blank = nullptr) const;

    // One section object's text into a record; `number` names it in errors.
    static Section_DBs read_section(std::string_view section_text, int number,
                                    AllBlankForm all_blank = nullptr);

  private:
    static Section_DBs read_section_padded(std::string_view section_text, std::size_t capacity,
                                           int number, AllBlankForm all_blank);

    std::vector<std::string> section_texts_;  // index k-1 holds "section_k", when present
    std::vector<bool> present_;
    int section_count_ = 0;
};
