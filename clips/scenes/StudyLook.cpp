/*
 * Makes the labels, buttons and scrolling text of the study screen from widgets and popup_look's
 * parts. The builders stack: add_place makes a bare child, add_tap_area puts a box and a message
 * on one, and both button builders dress a tap area with a face and an icon or caption. Results
 * hang under the given parent from the start, and callers get references to them, not ownership.
 * The tap target is passed separately and need not be the parent.
 */
#include "clips/scenes/StudyLook.h"

#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"

namespace study_look {
namespace {

constexpr int kIconButtonSize = 104;
constexpr int kIconSize = 64;
constexpr int kButtonTextSize = 28;
constexpr int kScrollBarWidth = 10;
constexpr int kScrollThumbHeight = 60;
constexpr int kScrollTextInset = 20;

}  // namespace

widgets::Label& add_text(engine::GameObject& parent, const std::string& name, const Text& text,
                         int width, int font_size, widgets::Color color, int depth, float x,
                         float y) {
    // An empty code selects the plain label; kNoText goes this way and starts with no text. The
    // first character is read directly, so code may be empty but not null.
    if (*text.code == '\0')
        return popup_look::add_label(parent, name, text.korean, width, font_size, color, depth, x,
                                     y);
    return popup_look::add_localized_label(parent, name, text.code, text.korean, width, font_size,
                                           color, depth, x, y);
}

engine::GameObject& add_place(engine::GameObject& parent, const std::string& name, float x,
                              float y) {
    engine::GameObject& object = parent.engine().create_object(name, &parent);
    object.set_local_position({x, y, 0.0f});
    return object;
}

engine::GameObject& add_tap_area(engine::GameObject& parent, const std::string& name, int width,
                                 int height, float x, float y, engine::GameObject& target,
                                 const std::string& method) {
    engine::GameObject& area = add_place(parent, name, x, y);
    // The box takes its size from the arguments, not from a widget, so a face added to the area
    // must be given the same width and height to match what can be tapped.
    auto& box = area.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
    auto& message = area.add<widgets::ButtonMessage>();
    message.set_target(&target);
    message.set_method(method);
    return area;
}

engine::GameObject& add_icon_button(engine::GameObject& parent, const std::string& name,
                                    const std::string& icon, float x, float y,
                                    engine::GameObject& target, const std::string& method) {
    // The tap area is the full 104 square, larger than the 64 icon, which makes the button easier
    // to hit. The depths keep the icon (2) over the face (1).
    engine::GameObject& button =
        add_tap_area(parent, name, kIconButtonSize, kIconButtonSize, x, y, target, method);
    popup_look::add_sprite(button, "face", "circle", kIconButtonSize, kIconButtonSize,
                           kControlColor, 1);
    popup_look::add_sprite(button, "Background", icon, kIconSize, kIconSize,
                           widgets::Color::white(), 2);
    return button;
}

engine::GameObject& add_text_button(engine::GameObject& parent, const std::string& name,
                                    const Text& caption, int width, int height, float x, float y,
                                    widgets::Color face, engine::GameObject& target,
                                    const std::string& method) {
    engine::GameObject& button = add_tap_area(parent, name, width, height, x, y, target, method);
    popup_look::add_sprite(button, "face", "rounded", width, height, face, 1);
    // One line: a caption too long for the button shrinks instead of wrapping.
    widgets::Label& label =
        add_text(button, "Label", caption, width - 16, kButtonTextSize, widgets::Color::white(), 2);
    // The caption has 8 free on each side, so a button 200 wide leaves it 184. The height set
    // below holds it to one line, which is the box it shrinks into.
    label.set_overflow(widgets::Overflow::shrink_content);
    label.set_height(widgets::font_metrics().line_height(kButtonTextSize));
    return button;
}

ScrollText add_scroll_text(engine::GameObject& parent, const std::string& view_name,
                           const std::string& label_name, const std::string& bar_name,
                           const ScrollTextPlace& place) {
    const auto width = static_cast<float>(place.view_width);
    const auto height = static_cast<float>(place.view_height);
    engine::GameObject& view = add_place(parent, view_name, place.x, place.y);
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(1);
    panel.set_clipping(true);
    panel.set_base_clip_region({0, 0, width, height});
    auto& scroll = view.add<widgets::ScrollView>();
    // The drag area is a sibling of the view, so it stays in place while the text scrolls. It has
    // the view's centre and size, so a drag also works on the empty space under a short text.
    engine::GameObject& drag = add_place(parent, view_name + "_drag", place.x, place.y);
    drag.add<widgets::BoxCollider>().size = {width, height, 1.0f};
    drag.add<widgets::ScrollDragArea>().view = &scroll;
    // The label is 20 narrower than the view, 10 on each side. Its y is the view's upper edge (300
    // for a height of 600), and with the pivot at the top, set next, longer text grows downwards
    // from there.
    widgets::Label& label = add_text(view, label_name, kNoText, place.view_width - kScrollTextInset,
                                     place.font_size, kTextColor, 2, 0, height / 2.0f);
    label.set_pivot(widgets::Pivot::top);
    label.set_alignment(widgets::Alignment::left);
    label.object().add<widgets::BoxCollider>();
    // Both drag areas drive the same ScrollView, so a drag scrolls alike wherever it begins.
    label.object().add<widgets::ScrollDragArea>().view = &scroll;

    engine::GameObject& bar_object = add_place(parent, bar_name, place.bar_x, place.y);
    auto& track = bar_object.add<widgets::Sprite>();
    track.set_sprite_name("rounded");
    track.set_size(kScrollBarWidth, place.view_height);
    track.set_color(kScrollTrackColor);
    track.set_depth(1);
    auto& bar = bar_object.add<widgets::ScrollBar>();
    // The thumb is a child of the track's object, and its depth of 2 draws it over the track at 1.
    bar.thumb = &popup_look::add_sprite(bar_object, "thumb", "rounded", kScrollBarWidth,
                                        kScrollThumbHeight, kScrollThumbColor, 2);
    scroll.set_scroll_bar(&bar);
    // The references point at components owned by their objects, so they hold only as long as the
    // view and the bar exist.
    return {label, bar};
}

}  // namespace study_look
