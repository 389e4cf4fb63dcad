#pragma once
// The look the entry scenes share: a light full-screen background and the big, tappable mode
// cards of the selector. Sizes are virtual pixels under a UI root (720 x 1280 by default).
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Sprite.h"

namespace entry_look {

inline constexpr widgets::Color kBackgroundColor = widgets::Color::from_bytes(244, 246, 250);
inline constexpr widgets::Color kTitleColor = widgets::Color::from_bytes(33, 37, 41);
inline constexpr widgets::Color kSubtitleColor = widgets::Color::from_bytes(108, 117, 125);
inline constexpr widgets::Color kClipCardColor = widgets::Color::from_bytes(52, 120, 246);
inline constexpr widgets::Color kAdvertCardColor = widgets::Color::from_bytes(255, 122, 69);
inline constexpr widgets::Color kFieldColor = widgets::Color::from_bytes(255, 255, 255);
inline constexpr widgets::Color kFieldBorderColor = widgets::Color::from_bytes(206, 212, 218);

inline constexpr int kTitleFontSize = 44;
inline constexpr int kSubtitleFontSize = 28;
inline constexpr int kCardTitleFontSize = 40;
inline constexpr int kCardTextFontSize = 26;
inline constexpr int kCardWidth = 600;
inline constexpr int kCardHeight = 250;
// Wide enough for any screen shape the settings give.
inline constexpr int kFullScreenSize = 4000;

// A text of the localisation tables: its code and the text shown when the table lacks it.
struct LocalizedText {
    std::string code;
    std::string text;
};

// A full-screen sprite of the colour at the given depth.
widgets::Sprite& add_background(engine::GameObject& parent, const std::string& name,
                                widgets::Color color, int depth);

// A rounded card at (0, y) with a title and a line of text that sends `method` to `target` when
// tapped. The card object carries the name it is given.
engine::GameObject& add_mode_card(engine::GameObject& parent, const std::string& name,
                                  const LocalizedText& title, const LocalizedText& text,
                                  widgets::Color color, float y, engine::GameObject& target);

// A button object with a box of the given size and no picture (an unmarked spot).
engine::GameObject& add_spot(engine::GameObject& parent, const std::string& name, int width,
                             int height, float x, float y, engine::GameObject& target,
                             const std::string& method);

}  // namespace entry_look
