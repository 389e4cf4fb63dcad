/*
 * Builds the pushed-sentence card as a template and fits out the notification object that launches
 * it. The engine is given a furnishing function, which adds the push components to an object,
 * hands the card template to the launcher and hangs a hidden place and a hidden test panel under
 * it. The template's function then builds each card from nothing: it puts a manager on the card
 * and fills the manager's fields with the labels, cells and buttons it makes. Taps travel as
 * messages sent by method name, to the card for its own buttons and to the notification object for
 * the test buttons.
 */
#include "adverts/scenes/SentenceCard.h"

#include <string>

#include "adverts/LevelSelector_manager.h"
#include "adverts/My_pushNoti_detailFuncs.h"
#include "adverts/My_pushNoti_manager.h"
#include "adverts/Sentence_obj_manager.h"
#include "adverts/Show_sentenceManager.h"
#include "adverts/push_obj_hanzis_manager.h"
#include "adverts/scenes/ListHeaderParts.h"
#include "core/scenes/DownloadPopup.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/PushNotiObject.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"

namespace sentence_card {
namespace {

// Over the scenes' own popups (the advert list's level selector shows under the card), under the
// loading popup and the toasts; the card puts its own popups just above itself.
constexpr int kCardDepth = popup_look::kPopupDepth + 2;
// Over the advert list the level selector shows under the card (its card of buttons centred a
// little above the screen's centre): the panel is tall enough to hide that card and its shadow
// whole, so no edge of it shows round the pushed card.
constexpr int kPanelWidth = 640;
constexpr int kCoverMargin = 14;
// The y of the level card's upper edge: where the selector rests when shown, plus the card's
// offset in it, plus half the card's height.
constexpr float kLevelCardTop = LevelSelector_manager::kShownY + advert_list_parts::kLevelCardY +
                                advert_list_parts::kLevelCardHeight / 2.0f;
// Doubled because the panel reaches equally far above and below its centre. The cast drops any
// fraction before the margin is added: a top of 300.5 would give 2 * (300 + 14) = 628, so the
// panel's edge at 314 still clears the card by 13.5.
constexpr int kPanelHeight = 2 * (static_cast<int>(kLevelCardTop) + kCoverMargin);
// Stops the build if the level card grows wider than 612, since 640 less a margin of 14 on each
// side would no longer hide it.
static_assert(kPanelWidth >= advert_list_parts::kLevelCardWidth + 2 * kCoverMargin);
constexpr int kTextWidth = 560;
constexpr float kSentenceY = 195;
constexpr float kPinyinY = 95;
constexpr float kMeaningY = 15;
constexpr float kButtonRowY = -175;
constexpr int kSentenceFontSize = 40;
constexpr int kPinyinFontSize = 26;
constexpr int kMeaningFontSize = 28;
// At a pitch of 38 the 14 cells take 532, which stays inside the text width of 560.
constexpr int kCellCount = 14;
constexpr float kCellPitch = 38;
constexpr int kCellFontSize = 36;
constexpr int kGoWidth = 440;
constexpr int kCloseWidth = 110;
// With these centres and widths the go button spans -280 to 160 and the close button 170 to 280,
// so the pair has a gap of 10 and is as wide as the texts above.
constexpr float kGoX = -60;
constexpr float kCloseX = 225;
constexpr int kGoFontSize = 26;
constexpr widgets::Color kPinyinColor = widgets::Color::from_bytes(120, 120, 120);
// The test panel's buttons, above the bottom of the screen.
constexpr float kTestPanelY = -560;
constexpr int kTestButtonWidth = 220;
constexpr int kTestButtonHeight = 70;

widgets::Label& add_text(engine::GameObject& parent, const std::string& name, int font_size,
                         widgets::Color color, float y) {
    widgets::Label& label =
        popup_look::add_label(parent, name, "", kTextWidth, font_size, color, 2, 0, y);
    label.set_overflow(widgets::Overflow::resize_height);
    return label;
}

// Makes the row of single-character cells that can stand in for the sentence label. Cell i sits at
// i * 38 from the origin of "root", so the last is at 494 and the row is not centred here. The
// cells start inactive and empty.
void add_cells(engine::GameObject& card, Sentence_obj_manager& manager) {
    engine::GameObject& row = popup_look::add_child(card, "hanzis_manager", 0, kSentenceY);
    auto& hanzis = row.add<push_obj_hanzis_manager>();
    engine::GameObject& root = popup_look::add_child(row, "root");
    for (int i = 0; i < kCellCount; ++i) {
        widgets::Label& cell = popup_look::add_label(
            root, "hanzi_" + std::to_string(i), "", static_cast<int>(kCellPitch), kCellFontSize,
            Sentence_obj_manager::kCellColor, 2, static_cast<float>(i) * kCellPitch, 0);
        cell.set_overflow(widgets::Overflow::resize_freely);
        cell.object().set_active(false);
        // Pushed from left to right, so an index in this list is also the character's place in the
        // row.
        hanzis.hanzis.push_back(cell.object().ref());
    }
    manager.hanzis_manager = hanzis;
}

// Both buttons name the card as their target, because the manager with the handlers is a component
// of the card and not of the buttons.
void add_buttons(engine::GameObject& card, Sentence_obj_manager& manager) {
    engine::GameObject& row = popup_look::add_child(card, "buttons", 0, kButtonRowY);
    engine::GameObject& go = popup_look::add_child(row, "onClick_go", kGoX, 0);
    // The same size as the "Background" sprite below, so the area that takes taps matches the
    // visible face; change both together.
    auto& collider = go.add<widgets::BoxCollider>();
    collider.size = {static_cast<float>(kGoWidth), static_cast<float>(popup_look::kButtonHeight),
                     1};
    auto& message = go.add<widgets::ButtonMessage>();
    message.set_target(&card);
    message.set_method("onClick_go");
    popup_look::add_sprite(go, "Background", "rounded", kGoWidth, popup_look::kButtonHeight,
                           popup_look::kPrimaryColor, 3);
    widgets::Label& caption = popup_look::add_label(go, "Label_go", "", kGoWidth, kGoFontSize,
                                                    widgets::Color::white(), 4);
    caption.set_overflow(widgets::Overflow::resize_freely);
    manager.btn_go = go.ref();
    manager.btn_label = caption;

    engine::GameObject& close = popup_look::add_tappable(
        row, "Button_x", "rounded", kCloseWidth, popup_look::kButtonHeight,
        popup_look::kSecondaryColor, 3, kCloseX, 0, card, "onClick_buttonX");
    popup_look::add_label(close, "Label", "X", kCloseWidth, popup_look::kButtonFontSize,
                          popup_look::kTextColor, 4);
}

// Each method name serves as the button's object name and as the message it sends. The messages go
// to `object`, so `launcher` has to be a component of that same object.
void add_test_panel(engine::GameObject& object, Show_sentenceManager& launcher) {
    engine::GameObject& panel = popup_look::add_child(object, "testUI_pushNoti", 0, kTestPanelY);
    popup_look::make_layer(panel, kCardDepth);
    const struct {
        const char* method;
        const char* caption;
        float x;
    } buttons[] = {{"show_test_advert", "TEST advert", -130}, {"show_test_vesk", "TEST clip", 130}};
    for (const auto& b : buttons) {
        engine::GameObject& button = popup_look::add_tappable(
            panel, b.method, "rounded", kTestButtonWidth, kTestButtonHeight,
            popup_look::kSecondaryColor, 1, b.x, 0, object, b.method);
        popup_look::add_label(button, "Label", b.caption, kTestButtonWidth, 24,
                              popup_look::kTextColor, 2);
    }
    // Hidden from the start; the launcher gets the reference through which it can be shown.
    panel.set_active(false);
    launcher.testUI = panel.ref();
}

}  // namespace

engine::Template sentence_card() {
    return {Show_sentenceManager::kCardName, [](engine::GameObject& card) {
                popup_look::make_layer(card, kCardDepth);
                popup_look::add_backdrop(card, "dim");
                popup_look::add_panel(card, "panel", kPanelWidth, kPanelHeight);
                // Added before the parts, since the helpers below write the references to what
                // they build straight into it.
                auto& manager = card.add<Sentence_obj_manager>();
                manager.label_vidad = add_text(card, "label_vidad", kSentenceFontSize,
                                               popup_look::kTextColor, kSentenceY);
                // The cells share the sentence label's height, so the two would overlap if both
                // held text at once.
                add_cells(card, manager);
                manager.label_pinyin =
                    add_text(card, "label_pinyin", kPinyinFontSize, kPinyinColor, kPinyinY);
                manager.label_yisi = add_text(card, "label_yisi", kMeaningFontSize,
                                              popup_look::kTextColor, kMeaningY);
                add_buttons(card, manager);
                // Only templates are handed over here; no popup exists until one is created from
                // them.
                manager.download_popup_prefab = popup_templates::download_popup();
                manager.twoBtn_popup_prefab = popup_templates::two_button_popup();
                manager.oneBtn_popup_prefab = popup_templates::one_button_popup();
            }};
}

void furnish_push_noti_object(engine::GameObject& object) {
    object.add<widgets::UiRoot>();
    object.add<My_pushNoti_manager>();
    object.add<My_pushNoti_detailFuncs>();
    auto& launcher = object.add<Show_sentenceManager>();
    launcher.sentence_obj_prefab = sentence_card();
    // The place begins inactive, so anything put under it stays unseen until it is switched on.
    engine::GameObject& place = popup_look::add_child(object, "ui_camera");
    place.set_active(false);
    launcher.ui_camera = place.ref();
    add_test_panel(object, launcher);
}

// Passes the function itself, so nothing is built at this point.
void install(engine::Engine& engine) {
    entry_templates::set_push_noti_furnisher(engine, &furnish_push_noti_object);
}

}  // namespace sentence_card
