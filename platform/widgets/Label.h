#pragma once
// A line or block of text. Its size comes from the text without a window (TextLayout.h with the
// process's font metrics): with resize_freely the label is exactly as wide and tall as its text,
// with resize_height it keeps its width and takes the text's height; otherwise it keeps the size
// it was given. Lines are drawn from the top of the rectangle, each aligned left, centred or
// right within its width. The driver reads the text through TextHolder.
#include <cstdint>
#include <string>

#include "platform/engine/TextHolder.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/Widget.h"

namespace widgets {

enum class Alignment { left, centre, right };

class Label : public Widget, public engine::TextHolder {
  public:
    static constexpr int kDefaultFontSize = 20;

    WidgetKind kind() const override { return WidgetKind::label; }
    bool shows_anything() const override { return !text_.empty(); }

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    int font_size() const { return font_size_; }
    // Clamped to 1..kMaxFontPixels.
    void set_font_size(int size);
    // Extra pixels between lines.
    int spacing_y() const { return spacing_y_; }
    void set_spacing_y(int spacing);
    Overflow overflow() const { return overflow_; }
    void set_overflow(Overflow overflow);
    Alignment alignment() const { return alignment_; }
    void set_alignment(Alignment alignment) { alignment_ = alignment; }

    int width() const override;
    int height() const override;
    void set_width(int width) override;
    void set_height(int height) override;

    // The text as it is drawn; measured again only after a change.
    const TextLayout& layout() const;

    std::string shown_text() const override { return text_; }

  private:
    void invalidate() { layout_valid_ = false; }

    std::string text_;
    int font_size_ = kDefaultFontSize;
    int spacing_y_ = 0;
    Overflow overflow_ = Overflow::resize_freely;
    Alignment alignment_ = Alignment::left;

    mutable TextLayout layout_;
    mutable bool layout_valid_ = false;
    mutable std::uint64_t layout_generation_ = 0;
};

}  // namespace widgets
