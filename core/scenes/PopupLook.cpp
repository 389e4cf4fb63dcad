/*
 * Assembles the parts of popups as child objects under a parent the caller supplies, placed
 * relative to that parent. The larger helpers are stacked on the smaller: add_child makes the
 * object, add_sprite or add_label puts a widget on it, and panels, buttons, bars and spinners
 * combine those. Depths interlock: the backdrop lies at 0, a panel's shadow at 1, the panel at 2,
 * a button's face at 3 and its caption at 4, so text on a panel needs at least 3. The fixed
 * captions depend on the language mode at the time of the call.
 */
#include "core/scenes/PopupLook.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "core/LocalizedLabelComponent.h"
#include "core/PopupButton.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"

namespace popup_look {
namespace {

// With shadow and panel centred on their positions, half the spread shows at each side and the
// drop shifts the rest down: a 560 x 330 panel gets a 568 x 338 shadow that stands out 4 to the
// left and right and 10 at the bottom, and stays 2 inside the top edge.
constexpr int kShadowDrop = 6;
constexpr int kShadowSpread = 8;
constexpr int kButtonCaptionDepth = 4;
constexpr int kButtonDepth = 3;
constexpr int kSpinnerDots = 8;
constexpr float kSpinnerRadius = 30.0f;
constexpr int kSpinnerDotSize = 14;
constexpr float kSpinnerTailAlpha = 0.2f;

}  // namespace

engine::GameObject& add_child(engine::GameObject& parent, const std::string& name, float x,
                              float y) {
    engine::GameObject& object = parent.engine().create_object(name, &parent);
    object.set_local_position({x, y, 0.0f});
    return object;
}

// Any mode other than ENG counts as not English and gives the Korean captions below.
bool english_mode() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

void make_layer(engine::GameObject& object, int depth) {
    object.add<widgets::Panel>().set_depth(depth);
}

widgets::Sprite& add_sprite(engine::GameObject& parent, const std::string& name,
                            const std::string& sprite, int width, int height, widgets::Color color,
                            int depth, float x, float y) {
    auto& widget = add_child(parent, name, x, y).add<widgets::Sprite>();
    widget.set_sprite_name(sprite);
    widget.set_size(width, height);
    widget.set_color(color);
    widget.set_depth(depth);
    return widget;
}

engine::GameObject& add_backdrop(engine::GameObject& parent, const std::string& name, float alpha) {
    widgets::Color dim = widgets::Color::black();
    dim.a = alpha;
    engine::GameObject& backdrop =
        add_sprite(parent, name, "rect", kBackdropSize, kBackdropSize, dim, 0).object();
    // The collider is what lets the layer take taps; auto_fit ties it to the sprite, so changing
    // kBackdropSize needs no second edit here.
    backdrop.add<widgets::BoxCollider>().auto_fit = true;
    return backdrop;
}

widgets::Sprite& add_panel(engine::GameObject& parent, const std::string& name, int width,
                           int height, float x, float y) {
    // The shadow is a sibling of the panel, not its child: moving, resizing or hiding the returned
    // sprite leaves the shadow where it is.
    add_sprite(parent, name + "_shadow", "rounded", width + kShadowSpread, height + kShadowSpread,
               kShadowColor, 1, x, y - kShadowDrop);
    return add_sprite(parent, name, "rounded", width, height, kPanelColor, 2, x, y);
}

widgets::Label& add_label(engine::GameObject& parent, const std::string& name,
                          const std::string& text, int width, int font_size, widgets::Color color,
                          int depth, float x, float y) {
    auto& label = add_child(parent, name, x, y).add<widgets::Label>();
    // The width is fixed and the height follows the text, so a long message grows in height around
    // its position and the caller has to leave room for it.
    label.set_overflow(widgets::Overflow::resize_height);
    label.set_width(width);
    label.set_alignment(widgets::Alignment::centre);
    label.set_font_size(font_size);
    label.set_color(color);
    label.set_depth(depth);
    label.set_text(text);
    return label;
}

widgets::Label& add_localized_label(engine::GameObject& parent, const std::string& name,
                                    const std::string& code, const std::string& text, int width,
                                    int font_size, widgets::Color color, int depth, float x,
                                    float y) {
    widgets::Label& label = add_label(parent, name, text, width, font_size, color, depth, x, y);
    LocalizedLabelComponent::attach(label, code);
    return label;
}

engine::GameObject& add_button(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, ButtonKind kind, int width, float x,
                               float y, engine::GameObject& popup) {
    const bool primary = kind == ButtonKind::primary;
    widgets::Sprite& face =
        add_sprite(parent, name, "rounded", width, kButtonHeight,
                   primary ? kPrimaryColor : kSecondaryColor, kButtonDepth, x, y);
    engine::GameObject& button = face.object();
    button.add<widgets::BoxCollider>().auto_fit = true;
    // Before the ButtonMessage: it judges the binding that this click is sent by.
    button.add<popup::UnansweredButtonCloser>().popup = popup.ref();
    auto& message = button.add<widgets::ButtonMessage>();
    // The default binding: until a caller binds the button to something else, a click sends
    // "unshow" to the popup's object.
    message.set_target(&popup);
    message.set_method("unshow");
    // The name "Label" is relied on by add_localized_button, which looks the caption up by it. The
    // overflow set by add_label is replaced, so a caption is not held to the button's width.
    add_label(button, "Label", caption, width, kButtonFontSize,
              primary ? widgets::Color::white() : kTextColor, kButtonCaptionDepth)
        .set_overflow(widgets::Overflow::resize_freely);
    return button;
}

// Unlike add_button, this adds no caption and no UnansweredButtonCloser, and the click goes
// straight to the given target and method, so there is no default closing action to fall back on.
engine::GameObject& add_tappable(engine::GameObject& parent, const std::string& name,
                                 const std::string& sprite, int width, int height,
                                 widgets::Color color, int depth, float x, float y,
                                 engine::GameObject& target, const std::string& method) {
    engine::GameObject& button =
        add_sprite(parent, name, sprite, width, height, color, depth, x, y).object();
    button.add<widgets::BoxCollider>().auto_fit = true;
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&target);
    message.set_method(method);
    return button;
}

engine::GameObject& add_localized_button(engine::GameObject& parent, const std::string& name,
                                         const std::string& code, const std::string& caption,
                                         ButtonKind kind, int width, float x, float y,
                                         engine::GameObject& popup, engine::GameObject& target,
                                         const std::string& method) {
    engine::GameObject& button = add_button(parent, name, caption, kind, width, x, y, popup);
    // If the caption were missing, the button would still be made and bound, only without its
    // localisation code.
    if (engine::GameObject* text = button.find_child("Label"))
        if (auto* label = text->get<widgets::Label>())
            LocalizedLabelComponent::attach(*label, code);
    // Replaces the "unshow" binding that add_button has just set; `popup` stays the object the
    // closer acts on, while the click itself goes to `target`, which may be a different object.
    popup::bind_button(button.ref(), &target, method, "popup_look");
    return button;
}

widgets::TweenAlpha& add_fade(engine::GameObject& object, float from, float to, float seconds) {
    auto& fade = object.add<widgets::TweenAlpha>();
    fade.from = from;
    fade.to = to;
    fade.set_duration(seconds);
    // Left disabled so that the fade does not begin while the popup is being built; whoever wants
    // it to run has to enable it.
    fade.set_enabled(false);
    return fade;
}

widgets::ProgressBar& add_progress_bar(engine::GameObject& parent, const std::string& name,
                                       int width, int height, int depth, float x, float y) {
    constexpr widgets::Color kTrackColor = widgets::Color::from_bytes(225, 229, 236);
    widgets::Sprite& track =
        add_sprite(parent, name, "rounded", width, height, kTrackColor, depth, x, y);
    // The fill is a child of the track with the same size and position, one depth above it, so a
    // bar occupies both `depth` and `depth + 1`. The bar component sits on the track's object, so
    // moving or hiding that object takes the fill along.
    widgets::Sprite& fill = add_sprite(track.object(), "foreground", "rounded", width, height,
                                       kPrimaryColor, depth + 1);
    fill.set_fill_direction(widgets::FillDirection::horizontal);
    auto& bar = track.object().add<widgets::ProgressBar>();
    bar.foreground = fill;
    return bar;
}

engine::GameObject& add_spinner(engine::GameObject& parent, const std::string& name, float x,
                                float y, widgets::Color color, int depth) {
    engine::GameObject& spinner = add_child(parent, name, x, y);
    // The circle is divided by the number of dots, giving steps of 45 degrees, so the last dot
    // does not land on the first: dot 0 is at (0, 30), dot 2 at (-30, 0) and dot 7 at 45 degrees.
    for (int i = 0; i < kSpinnerDots; ++i) {
        // The brightest dot on top, the tail fading counter-clockwise behind it, so a clockwise
        // turn leads with the head.
        const double angle = std::numbers::pi / 2 + 2 * std::numbers::pi * i / kSpinnerDots;
        widgets::Color dot = color;
        // Dividing by one less than the number of dots lets the last one reach the tail alpha
        // exactly: dot 0 has 1.0, dot 7 has 0.2. This needs at least two dots, as one would divide
        // by zero.
        dot.a = widgets::mix(1.0f, kSpinnerTailAlpha, static_cast<float>(i) / (kSpinnerDots - 1));
        add_sprite(spinner, fmt::format("dot_{}", i), "circle", kSpinnerDotSize, kSpinnerDotSize,
                   dot, depth, kSpinnerRadius * static_cast<float>(std::cos(angle)),
                   kSpinnerRadius * static_cast<float>(std::sin(angle)));
    }
    return spinner;
}

// These captions are plain strings chosen when called; a label already given one does not follow a
// later change of language, unlike the labels that carry a localisation code.
std::string ok_caption() {
    return english_mode() ? "OK" : "확인";
}

std::string yes_caption() {
    return english_mode() ? "Yes" : "예";
}

std::string no_caption() {
    return english_mode() ? "No" : "아니오";
}

}  // namespace popup_look
