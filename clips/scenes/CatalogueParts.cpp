/*
 * Creates the small widgets that the catalogue's templates are put together from. Boxes, pictures
 * and texts each get a child object of their own, and the larger parts (character cell, show-more
 * button, scroll bar) are composed from those. Builders return the new widget or object so that
 * callers can store it in a manager's field or add components to it. The hand-off indicator is
 * built with the popup helpers instead.
 */
#include "clips/scenes/CatalogueParts.h"

#include "clips/scenes/CatalogueLook.h"
#include "clips/vesk_oneFayin_manager.h"
#include "core/LocalizedLabelComponent.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"

namespace catalogue_parts {
namespace {

engine::GameObject& child(engine::GameObject& parent, const std::string& name, float x, float y) {
    engine::GameObject& object = parent.engine().create_object(name, &parent);
    object.set_local_position({x, y, 0.0f});
    return object;
}

// Lines text up on the side its pivot holds, so left-pivoted text starts at x and right-pivoted
// text ends there. Pivots with no side, such as top or centre, give centred text.
widgets::Alignment alignment_for(widgets::Pivot pivot) {
    switch (pivot) {
        case widgets::Pivot::left:
        case widgets::Pivot::top_left:
        case widgets::Pivot::bottom_left:
            return widgets::Alignment::left;
        case widgets::Pivot::right:
        case widgets::Pivot::top_right:
        case widgets::Pivot::bottom_right:
            return widgets::Alignment::right;
        default:
            return widgets::Alignment::centre;
    }
}

constexpr int kShowMoreDepth = 1;
constexpr int kShowMoreTextDepth = 2;
constexpr const char* kShowMoreMethod = "onClick_show_more";

}  // namespace

widgets::Sprite& add_box(engine::GameObject& parent, const std::string& name,
                         const std::string& sprite, int width, int height, widgets::Color color,
                         int depth, float x, float y, widgets::Pivot pivot) {
    auto& box = child(parent, name, x, y).add<widgets::Sprite>();
    box.set_sprite_name(sprite);
    box.set_size(width, height);
    box.set_pivot(pivot);
    box.set_color(color);
    box.set_depth(depth);
    return box;
}

widgets::Texture& add_texture(engine::GameObject& parent, const std::string& name, int width,
                              int height, int depth, float x, float y, widgets::Pivot pivot) {
    auto& texture = child(parent, name, x, y).add<widgets::Texture>();
    texture.set_size(width, height);
    texture.set_pivot(pivot);
    texture.set_depth(depth);
    return texture;
}

widgets::Label& add_text(engine::GameObject& parent, const std::string& name, int font_size,
                         widgets::Color color, int depth, float x, float y, widgets::Pivot pivot) {
    auto& label = child(parent, name, x, y).add<widgets::Label>();
    label.set_font_size(font_size);
    label.set_color(color);
    label.set_depth(depth);
    label.set_pivot(pivot);
    label.set_alignment(alignment_for(pivot));
    return label;
}

// Overrides the pivot and alignment that add_text chose, so the label's existing position now
// means the block's top-left corner. A label at x -350 made 700 wide spans -350 to 350.
void make_block(widgets::Label& label, int width, int height) {
    label.set_overflow(widgets::Overflow::clamp_content);
    label.set_size(width, height);
    label.set_pivot(widgets::Pivot::top_left);
    label.set_alignment(widgets::Alignment::left);
}

// The character sits on the cell's origin and the pinyin at pinyin_y relative to it, so moving the
// cell moves both. The manager gets both labels here, and its owner need not look them up by name.
engine::GameObject& add_fayin_cell(engine::GameObject& parent, float x, float y,
                                   int hanzi_font_size, int pinyin_font_size, float pinyin_y,
                                   int pinyin_width, int depth) {
    engine::GameObject& cell = child(parent, "one_fayin", x, y);
    auto& fayin = cell.add<vesk_oneFayin_manager>();
    fayin.label_hanzi =
        add_text(cell, "label_hanzi", hanzi_font_size, catalogue_look::kChineseColor, depth);
    widgets::Label& pinyin = add_text(cell, "label_pinyin", pinyin_font_size,
                                      catalogue_look::kTextColor, depth, 0, pinyin_y);
    pinyin.set_overflow(widgets::Overflow::shrink_content);
    // The height is one and a half times the font size in whole numbers: 21 gives 63 / 2 = 31.
    // Multiplying first matters, because 3 / 2 alone would round down to 1.
    pinyin.set_size(pinyin_width, pinyin_font_size * 3 / 2);
    fayin.label_pinyin = pinyin;
    return cell;
}

widgets::Label& add_fixed_text(engine::GameObject& parent, const std::string& name,
                               const std::string& code, const std::string& text, int font_size,
                               widgets::Color color, int depth, float x, float y,
                               widgets::Pivot pivot) {
    widgets::Label& label = add_text(parent, name, font_size, color, depth, x, y, pivot);
    label.set_text(text);
    LocalizedLabelComponent::attach(label, code);
    return label;
}

// The pill's object is named after the method it sends. The message goes to the row itself, so a
// component on the row has to handle that method. The collider takes its size from the pill's
// sprite, and the caption lies one depth above it.
engine::GameObject& add_show_more(engine::GameObject& row, float x, float y) {
    using namespace catalogue_look;
    engine::GameObject& button =
        add_box(row, kShowMoreMethod, "rounded", kShowMoreWidth, kShowMoreHeight, kCardColor,
                kShowMoreDepth, x, y, widgets::Pivot::centre)
            .object();
    button.add<widgets::BoxCollider>().auto_fit = true;
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&row);
    message.set_method(kShowMoreMethod);
    add_fixed_text(button, "Label", "ROW_SHOW_MORE", "더보기 ›", kShowMoreFontSize, kMutedColor,
                   kShowMoreTextDepth, 0, 0, widgets::Pivot::centre);
    return button;
}

widgets::ScrollBar& add_scroll_bar(engine::GameObject& parent, const std::string& name,
                                   widgets::ScrollDirection direction, int width, int height,
                                   float x, float y) {
    using namespace catalogue_look;
    // The ScrollBar component lives on the track's object and the thumb is a child of it, so
    // moving the track moves the whole bar. The track's colour is fully transparent, which leaves
    // the thumb as the visible part. The thumb starts at the track's full size.
    widgets::Sprite& track = add_box(parent, name, "rect", width, height, kScrollTrackColor, 1, x,
                                     y, widgets::Pivot::centre);
    widgets::Sprite& thumb = add_box(track.object(), "thumb", "rounded", width, height,
                                     kScrollThumbColor, 2, 0, 0, widgets::Pivot::centre);
    auto& bar = track.object().add<widgets::ScrollBar>();
    bar.direction = direction;
    bar.thumb = thumb;
    return bar;
}

// The indicator is a layer of its own at depth 105, and the backdrop and spinner are placed inside
// it. It is switched off once they are in place, so whoever shows it needs only to activate the
// returned object.
engine::GameObject& add_handoff_indicator(engine::GameObject& root) {
    constexpr int kIndicatorDepth = 105;
    engine::GameObject& indicator = popup_look::add_child(root, "loading_obj_normal");
    popup_look::make_layer(indicator, kIndicatorDepth);
    popup_look::add_backdrop(indicator, "dim", 0.35f);
    popup_look::add_spinner(indicator, "spinner", 0, 0, widgets::Color::white(), 2);
    indicator.set_active(false);
    return indicator;
}

}  // namespace catalogue_parts
