#pragma once
// A developer test of reading Chinese text from JSON: 0.01 s after its scene starts it trims
// `str` (keeping the trimmed text), reads it as a JSON object and logs its text under
// "chinese". Escapes such as "\u4f60" are decoded by the JSON reader itself, so a text that is
// valid JSON always reads; anything else (no JSON object, no text under "chinese") is logged as
// such.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class JSon_testtest : public engine::Component {
  public:
    static constexpr double kDelaySeconds = 0.01;
    static constexpr const char* kKey = "chinese";

    // Set in the scene.
    std::string str;

    // The text under "chinese" of the JSON object `text`; nothing for anything else.
    static std::optional<std::string> read_chinese(const std::string& text);

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_read();
};
