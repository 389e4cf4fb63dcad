#pragma once
// The look of the clip study screen: its colours and the builders of its parts. Every label of
// the screen is made by add_text: a fixed text comes from the language tables by its code (the
// Korean text given is what shows until the table's does, and where a table lacks the code),
// a text the code writes is laid out empty. Scenes that use it place the localisation manager
// first. Pictures are popup_look::add_sprite's. Sizes are virtual pixels under a UI root
// 720 x 1280; the video sits at the top, 720 x 405, as the clips' screen placements expect.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Sprite.h"

namespace study_look {

inline constexpr widgets::Color kBackgroundColor = widgets::Color::from_bytes(244, 246, 250);
inline constexpr widgets::Color kVideoBackColor = widgets::Color::from_bytes(16, 16, 20);
inline constexpr widgets::Color kTextColor = widgets::Color::from_bytes(33, 37, 41);
inline constexpr widgets::Color kMutedTextColor = widgets::Color::from_bytes(108, 117, 125);
inline constexpr widgets::Color kControlColor = widgets::Color::from_bytes(52, 58, 70);
inline constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(230, 84, 84);
inline constexpr widgets::Color kPanelColor = widgets::Color::from_bytes(255, 255, 255);
inline constexpr widgets::Color kTabColor = widgets::Color::from_bytes(60, 66, 80);
inline constexpr widgets::Color kToastColor = widgets::Color::from_bytes(20, 20, 24, 214);
inline constexpr widgets::Color kScrollTrackColor = widgets::Color::from_bytes(226, 229, 235);
inline constexpr widgets::Color kScrollThumbColor = widgets::Color::from_bytes(160, 166, 178);

// A fixed text: its localisation code and the Korean text of the tables.
struct Text {
    const char* code = "";
    const char* korean = "";
};

// No fixed text: a label the code fills.
inline constexpr Text kNoText{};

// A label centred at (x, y) of the given width; it wraps and grows with its text.
widgets::Label& add_text(engine::GameObject& parent, const std::string& name, const Text& text,
                         int width, int font_size, widgets::Color color, int depth, float x = 0,
                         float y = 0);

// A child object at (x, y).
engine::GameObject& add_place(engine::GameObject& parent, const std::string& name, float x,
                              float y);

// An object named `name` at (x, y) that sends `method` to `target` when tapped, with a tap area
// of the given size.
engine::GameObject& add_tap_area(engine::GameObject& parent, const std::string& name, int width,
                                 int height, float x, float y, engine::GameObject& target,
                                 const std::string& method);

// A round button with an icon: the button object, named `name`, carries the tap area; the icon
// is its child "Background".
engine::GameObject& add_icon_button(engine::GameObject& parent, const std::string& name,
                                    const std::string& icon, float x, float y,
                                    engine::GameObject& target, const std::string& method);

// A rounded button with a one-line caption in its child "Label", shrunk to fit when too long.
engine::GameObject& add_text_button(engine::GameObject& parent, const std::string& name,
                                    const Text& caption, int width, int height, float x, float y,
                                    widgets::Color face, engine::GameObject& target,
                                    const std::string& method);

// A scrolling text: a clipping view named `view_name` at (x, y) of the given size holding the
// label `label_name` at its top (a drag on the text or on the view scrolls it; the label's box
// is for the display to fit to the text), and its bar `bar_name` at (bar_x, y), as tall as the
// view.
struct ScrollText {
    widgets::Label& label;
    widgets::ScrollBar& bar;
};
struct ScrollTextPlace {
    int view_width;
    int view_height;
    int font_size;
    float x;
    float y;
    float bar_x;
};
ScrollText add_scroll_text(engine::GameObject& parent, const std::string& view_name,
                           const std::string& label_name, const std::string& bar_name,
                           const ScrollTextPlace& place);

}  // namespace study_look
