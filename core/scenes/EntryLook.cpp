/*
 * Makes the pieces that the entry scenes are put together from: backgrounds, mode cards and
 * pictureless tap areas. Cards and spots take taps the same way: a box collider gives the area,
 * and a ButtonMessage that bind() puts on the same object names a target and a method. Methods are
 * plain strings, so a name the target does not know is not caught when compiling.
 */
#include "core/scenes/EntryLook.h"

#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"

namespace entry_look {
namespace {

constexpr int kCardShadowDepth = 1;
constexpr int kCardDepth = 2;
constexpr int kCardTextDepth = 3;
constexpr int kCardShadowDrop = 8;
constexpr float kCardTitleY = 38.0f;
constexpr float kCardTextY = -42.0f;
constexpr int kCardTextInset = 60;
constexpr widgets::Color kCardShadowColor = widgets::Color::from_bytes(0, 0, 0, 40);

void bind(engine::GameObject& button, engine::GameObject& target, const std::string& method) {
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&target);
    message.set_method(method);
}

}  // namespace

widgets::Sprite& add_background(engine::GameObject& parent, const std::string& name,
                                widgets::Color color, int depth) {
    return popup_look::add_sprite(parent, name, "rect", kFullScreenSize, kFullScreenSize, color,
                                  depth);
}

engine::GameObject& add_mode_card(engine::GameObject& parent, const std::string& name,
                                  const LocalizedText& title, const LocalizedText& text,
                                  widgets::Color color, float y, engine::GameObject& target) {
    // The shadow is a sibling of the card, not a child, one depth lower and 8 pixels further down:
    // a card at y = 110 has its shadow at 102.
    popup_look::add_sprite(parent, name + "_shadow", "rounded", kCardWidth, kCardHeight,
                           kCardShadowColor, kCardShadowDepth, 0, y - kCardShadowDrop);
    engine::GameObject& card = popup_look::add_sprite(parent, name, "rounded", kCardWidth,
                                                      kCardHeight, color, kCardDepth, 0, y)
                                   .object();
    card.add<widgets::BoxCollider>().auto_fit = true;
    // The card's name doubles as the method it sends, so renaming a card also changes what its tap
    // calls.
    bind(card, target, name);
    // Both labels are children of the card, so their offsets count from it: on a card at y = 110
    // the title sits at 148.
    popup_look::add_localized_label(card, "Label", title.code, title.text,
                                    kCardWidth - kCardTextInset, kCardTitleFontSize,
                                    widgets::Color::white(), kCardTextDepth, 0, kCardTitleY);
    popup_look::add_localized_label(card, "Label_text", text.code, text.text,
                                    kCardWidth - kCardTextInset, kCardTextFontSize,
                                    widgets::Color::white(), kCardTextDepth, 0, kCardTextY);
    return card;
}

engine::GameObject& add_spot(engine::GameObject& parent, const std::string& name, int width,
                             int height, float x, float y, engine::GameObject& target,
                             const std::string& method) {
    engine::GameObject& spot = parent.engine().create_object(name, &parent);
    spot.set_local_position({x, y, 0.0f});
    auto& box = spot.add<widgets::BoxCollider>();
    // There is no sprite to fit the box to, so its size is given outright.
    box.size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
    bind(spot, target, method);
    return spot;
}

}  // namespace entry_look
