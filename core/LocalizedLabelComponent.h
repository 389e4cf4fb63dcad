#pragma once
// Gives the toolkit label on the same object the text of `localizedCode`, with the table's two
// marks turned into what they stand for: every "♨️" into a comma and every "☞" into a line
// break (CR LF). A code the table lacks keeps the text the scene laid out, so a label is never
// emptied by a missing row (the lookup logs it).
//
// attach() is how scene builders use it: the label's text as laid out is the default.
#include <string>
#include <string_view>

#include "core/LocalizedComponent.h"
#include "platform/widgets/Label.h"

class LocalizedLabelComponent : public LocalizedComponent {
  public:
    static constexpr std::string_view kCommaMark = "\u2668\uFE0F";
    static constexpr std::string_view kLineBreakMark = "\u261E";

    engine::Ref<widgets::Label> label;

    // Adds one to the label's object with the code.
    static LocalizedLabelComponent& attach(widgets::Label& label, std::string code);
    // The table text with its marks replaced.
    static std::string unmarked(std::string text);

    void UpdateContent() override;

  protected:
    bool find_text_element() override;
};
