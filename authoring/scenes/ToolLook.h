#pragma once
// The look the makers' tool scenes share: a dark desktop screen of 720 x 1280 virtual pixels
// with a title bar, light text fields, rounded buttons with localised captions, check boxes,
// left-aligned text blocks, a scrolling text view and a loading overlay that swallows taps while
// it shows. Objects carry the names they are given, so a scene names each after the field or the
// operation it stands for.
#include <string>

#include "core/scenes/PopupLook.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"

namespace engine {
class Engine;
}

namespace tool_look {

inline constexpr widgets::Color kBackground = widgets::Color::from_bytes(30, 35, 46);
inline constexpr widgets::Color kBarColor = widgets::Color::from_bytes(44, 52, 68);
inline constexpr widgets::Color kFieldColor = widgets::Color::from_bytes(248, 249, 251);
inline constexpr widgets::Color kFieldText = widgets::Color::from_bytes(33, 37, 41);
inline constexpr widgets::Color kText = widgets::Color::from_bytes(236, 240, 246);
inline constexpr widgets::Color kHint = widgets::Color::from_bytes(160, 172, 190);
inline constexpr widgets::Color kWarning = widgets::Color::from_bytes(255, 205, 90);
inline constexpr widgets::Color kCheckColor = widgets::Color::from_bytes(72, 214, 110);
inline constexpr widgets::Color kPanelColor = widgets::Color::from_bytes(52, 61, 80);
inline constexpr widgets::Color kTrackColor = widgets::Color::from_bytes(64, 74, 96);
inline constexpr widgets::Color kThumbColor = widgets::Color::from_bytes(140, 154, 178);

inline constexpr int kScreenWidth = 720;
inline constexpr float kTitleY = 590.0f;
inline constexpr int kTitleHeight = 100;
inline constexpr int kTitleFontSize = 34;
inline constexpr int kLabelFontSize = 24;
inline constexpr int kButtonFontSize = 26;
inline constexpr int kToggleBox = 44;

// A scrolling view across the screen, its bar at the right edge, its content inset.
inline constexpr float kViewX = -14.0f;
inline constexpr int kViewWidth = 640;
inline constexpr float kViewInset = 12.0f;

// The scene's localisation manager, then its controller object "0_SceneManager" (before any
// label, so a controller that sets the language does so before labels start).
engine::GameObject& add_controller(engine::Engine& engine);

// The scene's UI root "UI Root" over the background.
engine::GameObject& add_screen(engine::Engine& engine);

// The close button "onClick_x" at the right of the title bar, sending "onClick_x" to `target`.
engine::GameObject& add_close_button(engine::GameObject& root, engine::GameObject& target);

// An empty object at (x, y) below `parent`.
engine::GameObject& child(engine::GameObject& parent, const std::string& name, float x, float y);

// Where a title sits when a close button shares its bar.
inline constexpr float kTitleBesideCloseX = -60.0f;

// The bar across the top with a localised title centred at `title_x`; with a `target`, taps on
// it send `method` to it (the bar is then named after the method), else it is "title_bar".
engine::GameObject& add_title_bar(engine::GameObject& root, const std::string& code,
                                  const std::string& title, engine::GameObject* target = nullptr,
                                  const std::string& method = {},
                                  float title_x = kTitleBesideCloseX);

// A label whose text starts at its top-left corner and wraps at `width`.
widgets::Label& add_block(engine::GameObject& parent, const std::string& name, int width,
                          int font_size, widgets::Color color, float x, float y);

// A rounded button with a localised caption whose click sends `method` to `target`.
engine::GameObject& add_button(engine::GameObject& parent, const std::string& name,
                               const std::string& code, const std::string& caption,
                               popup_look::ButtonKind kind, int width, int font_size, float x,
                               float y, engine::GameObject& target, const std::string& method);

// A check box centred at (x, y) with its localised caption to its right.
widgets::Toggle& add_toggle(engine::GameObject& parent, const std::string& name,
                            const std::string& code, const std::string& caption, float x, float y,
                            bool on);

// A text field centred at (x, y) showing `hint` while it is empty.
widgets::TextInput& add_input(engine::GameObject& parent, const std::string& name,
                              const std::string& hint, int width, int height, int font_size,
                              float x, float y);

// A clipping view `name` of `width` x `height` centred at (x, y) whose content scrolls
// vertically, with its bar `bar_name` at its right edge; drags on the view's frame
// ("<name>_frame") scroll it too. The content goes below the returned object, whose local origin
// is the view's top-left corner.
struct ScrollArea {
    engine::GameObject* content = nullptr;
    widgets::ScrollBar* bar = nullptr;
};
ScrollArea add_scroll_area(engine::GameObject& parent, const std::string& name,
                           const std::string& bar_name, int width, int height, float x, float y);

// The loading overlay: a dim layer over everything that swallows taps, with a spinner; hidden.
engine::GameObject& add_loading(engine::GameObject& root, const std::string& name);

}  // namespace tool_look
