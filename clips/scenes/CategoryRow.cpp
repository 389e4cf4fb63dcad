/*
 * Describes a category row as a template that builds its objects when it is instantiated. A row
 * holds a title, a show-more button, a horizontally scrolling view and a scroll bar; the view
 * holds one card, which the row's manager keeps as the prefab for its items. The card in turn
 * holds one character cell as its item manager's prefab. Show-more messages go to the row, while
 * card taps go to the scene manager that is passed down through the builders.
 */
#include "clips/scenes/CategoryRow.h"

#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/vesk_One_contentItem_manager.h"
#include "clips/vesk_One_horizontalScroll_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace catalogue_templates {
namespace {

using namespace catalogue_look;

// Drawing depths inside a card.
constexpr int kShadowDepth = 0;
constexpr int kCardDepth = 1;
// The picture lies one depth above its grey backing, which shares the card's depth, so the backing
// shows until a picture is there.
constexpr int kThumbDepth = 2;
constexpr int kOverlayDepth = 3;
constexpr int kOverlayTextDepth = 4;
constexpr int kShadowDrop = 6;
constexpr int kShadowSpread = 10;
// The row's own panel sits over the catalogue's panel.
constexpr int kRowPanelDepth = 2;

// Builds the cell that serves as the prefab for a card's characters. One object carries both the
// character's label and the bar that stands for a blank, at the same depth; the bar starts
// disabled, so a cell shows just its character until the bar is enabled.
void build_cell_template(engine::GameObject& parent, vesk_One_contentItem_manager& item) {
    engine::GameObject& cell = parent.engine().create_object("chin", &parent);
    cell.set_local_position({kCellX, kCellY, 0.0f});
    auto& label = cell.add<widgets::Label>();
    label.set_font_size(kCellFontSize);
    label.set_color(kChineseColor);
    label.set_alignment(widgets::Alignment::centre);
    label.set_depth(kOverlayDepth);
    auto& bar = cell.add<widgets::Sprite>();
    bar.set_sprite_name("rect");
    bar.set_size(kBlankBarWidth, kBlankBarHeight);
    bar.set_color(kBlankColor);
    bar.set_depth(kOverlayDepth);
    bar.set_enabled(false);
    item.oneChinese_obj_prefab = cell.ref();
}

void build_card(engine::GameObject& view, engine::GameObject& scene_manager) {
    engine::Engine& engine = view.engine();
    engine::GameObject& card = engine.create_object(kCardTemplateName, &view);
    // The x is -540 + 808 / 2 = -136, the middle of the first step. The 760-wide card then spans
    // -516 to 244, which leaves 24 pixels free on either side within its step.
    card.set_local_position({kFirstCardX, kCardTopY, 0.0f});
    auto& item = card.add<vesk_One_contentItem_manager>();
    card.add<vesk__OneThumb_downloadManager>();
    // The culler switches the whole card: its position still follows the row while it is off,
    // and a card switched off costs no frame anything.
    card.add<Scroll_OnOff_component>().root = card.ref();

    engine::GameObject& root = engine.create_object(kCardContentName, &card);
    catalogue_parts::add_box(root, "shadow", "rect", kCardWidth + kShadowSpread,
                             kCardHeight + kShadowSpread, kCardShadowColor, kShadowDepth, 0,
                             static_cast<float>(kShadowDrop + kShadowSpread / 2),
                             widgets::Pivot::top);
    catalogue_parts::add_box(root, "bg", "rect", kCardWidth, kCardHeight, kCardColor, kCardDepth, 0,
                             0, widgets::Pivot::top);
    catalogue_parts::add_box(root, "thumb_bg", "rect", kThumbWidth, kThumbHeight, kThumbBackColor,
                             kCardDepth, 0, 0, widgets::Pivot::top);
    item.uiTex = catalogue_parts::add_texture(root, "uiTex", kThumbWidth, kThumbHeight, kThumbDepth,
                                              0, 0, widgets::Pivot::top);
    engine::GameObject& time_back =
        catalogue_parts::add_box(root, "time_bg", "rounded", kTimeWidth, kTimeHeight,
                                 kTimeBackColor, kOverlayDepth, kTimeX, kTimeY,
                                 widgets::Pivot::centre)
            .object();
    item.uiLabel_time = catalogue_parts::add_text(time_back, "uiLabel_time", kTimeFontSize,
                                                  widgets::Color::white(), kOverlayTextDepth);
    // The label is created with the default centre pivot, and make_block then turns its position
    // into the top-left corner. Without that call kHeadlineX would be the text's middle instead of
    // its left edge.
    widgets::Label& headline =
        catalogue_parts::add_text(root, "uiLabel_yisi", kHeadlineFontSize, kTitleColor,
                                  kOverlayDepth, kHeadlineX, kHeadlineY);
    catalogue_parts::make_block(headline, kHeadlineWidth, kHeadlineHeight);
    item.uiLabel_yisi = headline;
    build_cell_template(root, item);

    engine::GameObject& button = engine.create_object(kCardButtonName, &root);
    // The card hangs down from its object's origin while the collider is centred on the button, so
    // the button sits half a card lower, at -367. The box is sized by hand because the button has
    // no widget to fit it to.
    button.set_local_position({0.0f, -static_cast<float>(kCardHeight) / 2, 0.0f});
    auto& box = button.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(kCardWidth), static_cast<float>(kCardHeight), 1.0f};
    auto& message = button.add<widgets::ButtonMessage>();
    // Taps bypass the row and its managers: the scene manager is the target, and the method has
    // the same name as the button's object.
    message.set_target(&scene_manager);
    message.set_method(kCardButtonName);
}

void build_row(engine::GameObject& row, engine::GameObject& scene_manager) {
    engine::Engine& engine = row.engine();
    auto& manager = row.add<vesk_One_horizontalScroll_manager>();
    row.add<Scroll_OnOff_manager>();
    manager.label_title =
        catalogue_parts::add_text(row, "label_title", kRowTitleFontSize, kTitleColor, 1, kRowTitleX,
                                  kRowTitleY, widgets::Pivot::left);
    catalogue_parts::add_show_more(row, kShowMoreX, kRowTitleY);

    engine::GameObject& view = engine.create_object(kRowScrollViewName, &row);
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(kRowPanelDepth);
    panel.set_clipping(true);
    // The middle of the cards is -64 - 367 = -431. The region is 734 + 20 = 754 high, so it runs
    // from -54 to -808 and leaves 10 pixels above and below a card for its shadow.
    const float card_mid = kCardTopY - static_cast<float>(kCardHeight) / 2;
    panel.set_base_clip_region(
        {0.0f, card_mid, kDesignWidth, static_cast<float>(kCardHeight + 2 * kShadowSpread)});
    auto& scroll = view.add<widgets::ScrollView>();
    scroll.direction = widgets::ScrollDirection::horizontal;
    // The row's extent: the cards' steps, whether the culler has them on or off.
    manager.row_extent = catalogue_parts::add_box(
        view, "row_extent", "rect", 0, kCardHeight, widgets::Color::from_bytes(0, 0, 0, 0), 0,
        kFirstCardX - kCardStep / 2, kCardTopY, widgets::Pivot::top_left);
    build_card(view, scene_manager);
    // Relies on build_card having just made a child of this name in the view; the result is
    // dereferenced directly, so the two must keep using the same constant.
    manager.one_item_prefab = view.find_child(kCardTemplateName)->ref();

    // The bar belongs to the row, not to the scrolling view, so it stays in place while the cards
    // move. The scroll view and the row's manager both need it.
    auto& bar = catalogue_parts::add_scroll_bar(
        row, "scrollBar_horizontal", widgets::ScrollDirection::horizontal,
        static_cast<int>(kDesignWidth), kScrollBarHeight, 0, kScrollBarY);
    scroll.set_scroll_bar(&bar);
    manager.scrollBar_horizontal = bar;
}

}  // namespace

engine::Template category_row(engine::GameObject& scene_manager) {
    // The template may run after this function has returned, so it captures a ref by value instead
    // of the reference parameter. If the ref yields no object by then, the row is left without
    // components or children.
    engine::ObjectRef target = scene_manager.ref();
    return {kRowTemplateName, [target](engine::GameObject& row) {
                if (engine::GameObject* manager = target.get()) build_row(row, *manager);
            }};
}

}  // namespace catalogue_templates
