/*
 * Writes a code's text into a label after turning the table's marks into commas and line breaks.
 * The base class decides when this happens.
 */
#include "core/LocalizedLabelComponent.h"

#include "platform/engine/GameObject.h"

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is not searched again. `from`
    // must not be empty, since an empty text is found at each position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

LocalizedLabelComponent& LocalizedLabelComponent::attach(widgets::Label& label, std::string code) {
    auto& localized = label.object().add<LocalizedLabelComponent>();
    localized.localizedCode = std::move(code);
    return localized;
}

std::string LocalizedLabelComponent::unmarked(std::string text) {
    replace_all(text, kCommaMark, ",");
    replace_all(text, kLineBreakMark, "\r\n");
    return text;
}

bool LocalizedLabelComponent::find_text_element() {
    return take_label(label);
}

void LocalizedLabelComponent::UpdateContent() {
    if (label) label->set_text(unmarked(text_for_code()));
}
