#pragma once
// One section of a lesson (one spoken sentence of the video), as a study file gives it. Readers
// create the record empty and fill every field from one section; nothing changes it afterwards.
// The two blanked sentences are absent (nullopt) when the study file gives no blanked sentence.
#include <array>
#include <optional>
#include <string>

class Section_DBs {
  public:
    static constexpr int kCellCount = 40;  // cells of the pronunciation grid

    float timeA = 0.0f;  // start in the video, seconds
    float timeB = 0.0f;  // end, seconds
    std::string vidad;   // the Chinese sentence
    std::string pinyin;
    std::optional<std::string> vidad_with_blank;      // key characters as "＿"
    std::optional<std::string> vidad_with_all_blank;  // all but punctuation and space as "＿"
    std::string shuoming1;                            // word list
    std::string shuoming2;                            // meaning
    std::string shuoming3;                            // explanation, may be empty
    std::array<std::string, kCellCount> hanzis;
    std::array<std::string, kCellCount> pinyins;

    // Blanks, as "___", every character of `vidad` that the word list names, keeping the first
    // two characters of a sentence of three or more.
    void create_vidad_with_blank();

  private:
    static std::string remove_alphabet_and_symbols(const std::string& text);
};
