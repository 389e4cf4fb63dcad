#pragma once
// The caption form without text: every character of a sentence becomes "＿" (U+FF3F) except
// punctuation that shapes the line (? ! ~ . , space 。 、 ， ？ ！) and "＿" itself. A character
// is a code point, so the number of characters never changes. Stateless.
#include <string>
#include <string_view>

class Subtitle_processing {
  public:
    static std::string sentence_to_all_blank(std::string_view text);
};
