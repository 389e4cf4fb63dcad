#pragma once
// The hand-off check of the notification object: in every frame once begun, a payload waiting in
// Pelto_Statics is taken (the flag cleared) and read; a usable one opens the pushed-sentence card
// through Show_sentenceManager beside it. Of several payloads stored before a frame only the last
// is read. An unusable payload (not a JSON object, another kind, a missing text of "1" to "6")
// changes nothing and the check serves the next one.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class My_pushNoti_detailFuncs : public engine::Component {
  public:
    static constexpr const char* kAdvertKind = "wenzhang";
    static constexpr const char* kClipKind = "wenzhang_vesk";
    static constexpr int kDefaultSection = 1;

    struct Payload {
        std::string sentence, pinyin, meaning, content_key, difficulty;
        int section = kDefaultSection;  // 1 or more
        bool is_vesk = false;
        std::string red_word;
    };

    // The payload of the JSON text; nothing when it is unusable. JSON escapes are decoded by the
    // parser. A missing, non-integer or below-1 "7" gives section 1 (the study keeps one past the
    // last section to the last); a missing or non-text "8" gives no red word.
    static std::optional<Payload> read_payload(std::string_view json_text);

    void begin_check() { is_checking_ = true; }
    bool is_checking() const { return is_checking_; }

  protected:
    void on_frame() override;

  private:
    bool is_checking_ = false;
};
