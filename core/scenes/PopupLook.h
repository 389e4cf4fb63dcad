#pragma once
// The look the popup templates share: colours, depths, and builders of their parts (a dimmed
// backdrop that swallows taps, a rounded panel with a soft shadow, a centred label, a button
// that closes its popup when the caller named nothing to call). Sizes are virtual pixels at
// root scale 1 under a UI root 720 pixels wide; a scene whose callers ask for about twice the
// scale places its popups at half scale.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"

namespace popup_look {

// Panel depths: the loading cover under the popups, toasts above them.
inline constexpr int kCoverDepth = 90;
inline constexpr int kPopupDepth = 100;
inline constexpr int kLoadingPopupDepth = 110;
inline constexpr int kToastDepth = 120;

// Big enough to cover the screen at any scale a caller asks for.
inline constexpr int kBackdropSize = 4000;
inline constexpr float kBackdropAlpha = 0.55f;

inline constexpr widgets::Color kPanelColor = widgets::Color::from_bytes(255, 255, 255);
inline constexpr widgets::Color kShadowColor = widgets::Color::from_bytes(0, 0, 0, 46);
inline constexpr widgets::Color kTextColor = widgets::Color::from_bytes(46, 46, 46);
inline constexpr widgets::Color kPrimaryColor = widgets::Color::from_bytes(52, 120, 246);
inline constexpr widgets::Color kSecondaryColor = widgets::Color::from_bytes(233, 236, 241);
inline constexpr widgets::Color kToastColor = widgets::Color::from_bytes(52, 52, 56);

inline constexpr int kMessageFontSize = 30;
inline constexpr int kButtonFontSize = 30;
inline constexpr int kButtonHeight = 80;
// A message panel: the text inset from its sides, the buttons in a row near its bottom and the
// text in the middle of what is left above them.
inline constexpr int kTextInset = 60;
inline constexpr int kButtonBottomGap = 36;
inline constexpr float kMessageY = (kButtonBottomGap + kButtonHeight) / 2.0f;
inline constexpr float button_row_y(int panel_height) {
    return -panel_height / 2.0f + kButtonBottomGap + kButtonHeight / 2.0f;
}

// An empty child object at (x, y), to group or place what goes under it.
engine::GameObject& add_child(engine::GameObject& parent, const std::string& name, float x = 0,
                              float y = 0);

// The popup object's own set-up: a panel at `depth` that orders it over the scene.
void make_layer(engine::GameObject& object, int depth);

// A child object at (x, y) showing a sprite.
widgets::Sprite& add_sprite(engine::GameObject& parent, const std::string& name,
                            const std::string& sprite, int width, int height, widgets::Color color,
                            int depth, float x = 0, float y = 0);

// A full-screen dimming layer whose fitted collider swallows taps behind the popup.
engine::GameObject& add_backdrop(engine::GameObject& parent, const std::string& name,
                                 float alpha = kBackdropAlpha);

// A white rounded panel with a shadow beneath it, centred at (x, y).
widgets::Sprite& add_panel(engine::GameObject& parent, const std::string& name, int width,
                           int height, float x = 0, float y = 0);

// A label centred at (x, y) that wraps at `width` and grows downward and upward with its text.
widgets::Label& add_label(engine::GameObject& parent, const std::string& name,
                          const std::string& text, int width, int font_size, widgets::Color color,
                          int depth, float x = 0, float y = 0);

// The same label showing the text of a localisation code (LocalizedLabelComponent): `text` is
// what it shows before it starts and whenever the table lacks the code.
widgets::Label& add_localized_label(engine::GameObject& parent, const std::string& name,
                                    const std::string& code, const std::string& text, int width,
                                    int font_size, widgets::Color color, int depth, float x = 0,
                                    float y = 0);

enum class ButtonKind { primary, secondary };

// A rounded button with a centred caption, a fitted collider and a ButtonMessage that sends
// "unshow" to `popup` until a caller binds it; a click that would reach nothing closes `popup`.
engine::GameObject& add_button(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, ButtonKind kind, int width, float x,
                               float y, engine::GameObject& popup);

// A sprite at (x, y) that takes taps (a fitted collider) and sends `method` to `target`; the
// caller puts its caption or picture on it.
engine::GameObject& add_tappable(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, int width, int height,
                                 widgets::Color color, int depth, float x, float y,
                                 engine::GameObject& target, const std::string& method);

// The same button with the caption of a localisation code (`caption` until it starts, and when
// the table lacks the code), whose click sends `method` to `target`.
engine::GameObject& add_localized_button(engine::GameObject& parent, const std::string& name,
                                         const std::string& code, const std::string& caption,
                                         ButtonKind kind, int width, float x, float y,
                                         engine::GameObject& popup, engine::GameObject& target,
                                         const std::string& method);

// An alpha tween on the object's widget (or panel), disabled until a component enables it.
widgets::TweenAlpha& add_fade(engine::GameObject& object, float from, float to, float seconds);

// A rounded progress bar centred at (x, y): a light track with the primary colour filling it
// from the left as the bar's value grows.
widgets::ProgressBar& add_progress_bar(engine::GameObject& parent, const std::string& name,
                                       int width, int height, int depth, float x = 0, float y = 0);

// Eight dots on a ring, fading around it, so a turn of the object shows as a spin.
engine::GameObject& add_spinner(engine::GameObject& parent, const std::string& name, float x,
                                float y, widgets::Color color, int depth);

// Whether the texts are English (the language mode of the moment), else Korean.
bool english_mode();
// The captions of the buttons in the language mode of the moment.
std::string ok_caption();
std::string yes_caption();
std::string no_caption();

}  // namespace popup_look
