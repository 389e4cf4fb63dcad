/*
 * Makes one row of the advert list as a template to be run on an empty object. The builder puts a
 * ListItem_manager on the row, creates the widgets under "root" and stores them in the manager's
 * fields, so a row can be filled through those fields without searching for names. The texts start
 * empty. Taps are not handled in the row: its tappable parts send a method name to the scene
 * manager given to list_row, which therefore has to exist when a row is built.
 */
#include "adverts/scenes/ListRow.h"

#include "adverts/ListItem_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"

namespace advert_scenes {
namespace {

using popup_look::add_child;
using popup_look::add_label;
using popup_look::add_localized_label;
using popup_look::add_sprite;
using popup_look::add_tappable;

constexpr widgets::Color kRowColor = widgets::Color::from_bytes(255, 255, 255);
constexpr widgets::Color kInkColor = widgets::Color::from_bytes(33, 37, 41);
constexpr widgets::Color kGreyColor = widgets::Color::from_bytes(120, 126, 134);
constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(254, 128, 128);
constexpr widgets::Color kDeleteColor = widgets::Color::from_bytes(224, 72, 72);

// The texts on the left, stars and count beside the button on the right.
constexpr float kTextLeft = -216.0f;
// From -216 the texts reach x = 54, short of the info column, which is 90 wide around 108 and so
// starts at 63.
constexpr int kTextWidth = 270;
constexpr float kUpperLineY = 15.0f;
constexpr float kLowerLineY = -16.0f;
constexpr int kTitleFontSize = 20;
constexpr int kSubtitleFontSize = 15;
constexpr float kInfoX = 108.0f;
constexpr int kInfoWidth = 90;
constexpr int kLevelFontSize = 15;
constexpr int kCountFontSize = 14;
// Both row buttons use this place: 186 plus half of 76 puts their right edge at 224, 8 units
// inside the row's edge at 232.
constexpr float kButtonX = 186.0f;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 50;
constexpr int kButtonFontSize = 17;

// A one-line text from `x` to the right, shrunk to fit its width.
widgets::Label& add_line(engine::GameObject& parent, const std::string& name, float x, float y,
                         int width, int font_size, widgets::Color color, widgets::Alignment align) {
    widgets::Label& label = add_label(parent, name, "", width, font_size, color, 3, x, y);
    label.set_overflow(widgets::Overflow::shrink_content);
    // One and a half font sizes in whole units, so 20 gives 30 and 15 gives 22: room for a single
    // line.
    label.set_height(font_size + font_size / 2);
    label.set_alignment(align);
    // With the pivot on the left, x is where the text starts; centred lines keep the pivot
    // add_label gave them.
    if (align == widgets::Alignment::left) label.set_pivot(widgets::Pivot::left);
    return label;
}

// The name serves twice, as the object's name and as the method sent to the target, so renaming a
// button also changes the operation it calls.
engine::GameObject& add_row_button(engine::GameObject& parent, const std::string& name,
                                   const std::string& code, const std::string& caption,
                                   widgets::Color color, engine::GameObject& target) {
    engine::GameObject& button = add_tappable(parent, name, "rounded", kButtonWidth, kButtonHeight,
                                              color, 2, kButtonX, 0, target, name);
    add_localized_label(button, "Label", code, caption, kButtonWidth, kButtonFontSize,
                        widgets::Color::white(), 3)
        .set_overflow(widgets::Overflow::resize_freely);
    return button;
}

void build_row(engine::GameObject& row, engine::GameObject& scene_manager) {
    auto& item = row.add<ListItem_manager>();
    engine::GameObject& root = add_child(row, "root");
    item.root = root.ref();

    engine::GameObject& background =
        add_tappable(root, "SpriteBG", "rounded", kRowWidth, kRowHeight, kRowColor, 1, 0, 0,
                     scene_manager, "onTap_listItem");
    item.spriteBG = background.get<widgets::Sprite>();
    item.label_title = add_line(root, "label_title", kTextLeft, kUpperLineY, kTextWidth,
                                kTitleFontSize, kInkColor, widgets::Alignment::left);
    item.label_subtitle = add_line(root, "label_subtitle", kTextLeft, kLowerLineY, kTextWidth,
                                   kSubtitleFontSize, kGreyColor, widgets::Alignment::left);
    item.label_level = add_line(root, "label_level", kInfoX, kUpperLineY, kInfoWidth,
                                kLevelFontSize, kAccentColor, widgets::Alignment::centre);
    item.label_sentenceCount =
        add_line(root, "label_sentenceCount", kInfoX, kLowerLineY, kInfoWidth, kCountFontSize,
                 kGreyColor, widgets::Alignment::centre);
    item.goBtn = add_row_button(root, "IEnum_onClick_goto_content", "ADLIST_GO", "학습",
                                kAccentColor, scene_manager)
                     .ref();
    engine::GameObject& remove = add_row_button(root, "onClick_delete_item", "ADLIST_DELETE",
                                                "삭제", kDeleteColor, scene_manager);
    // The delete button lies exactly over the go button, so it starts hidden; whoever shows one
    // has to hide the other.
    remove.set_active(false);
    item.deleteBtn = remove.ref();

    // Over the texts, above the background; nothing shows of it, so it holds no widget that
    // every frame would collect for thousands of rows.
    engine::GameObject& area = add_child(row, "onTap_list", kTextLeft + kTextWidth / 2.0f, 0);
    auto& box = area.add<widgets::BoxCollider>();
    // Centred at -216 + 135 = -81, the box covers x from -216 to 54 at full row height. A tap
    // there sends onTap_list, while one on the bare background sends onTap_listItem.
    box.size = {static_cast<float>(kTextWidth), static_cast<float>(kRowHeight), 1.0f};
    auto& message = area.add<widgets::ButtonMessage>();
    message.set_target(&scene_manager);
    message.set_method("onTap_list");
}

}  // namespace

// Captures a ref and tests it when the template runs, which may be long after this call. If the
// test fails, the row stays empty, without even a ListItem_manager.
engine::Template list_row(engine::GameObject& scene_manager) {
    engine::ObjectRef target = scene_manager.ref();
    return {kRowTemplateName, [target](engine::GameObject& row) {
                if (target) build_row(row, *target);
            }};
}

}  // namespace advert_scenes
