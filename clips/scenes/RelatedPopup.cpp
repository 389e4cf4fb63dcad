/*
 * Builds the related-clips popup as a tree of objects and fills in the fields of
 * Show_relateVDO_manager as the parts come into being. build_related_popup puts the managers on
 * the popup object first, then adds the sheet, two rows of the same make and the loading cover
 * under a scaled content object. Each row carries one tile that the manager receives as its
 * prefab, so a row must exist before its tile can be looked up. Taps travel by method name to the
 * popup object, where the managers sit.
 */
#include "clips/scenes/RelatedPopup.h"

#include <fmt/format.h>

#include "clips/Relate_oneItem_manager.h"
#include "clips/Related_vdo_manager.h"
#include "clips/Show_relateVDO_manager.h"
#include "clips/Subfunc_show_relateVDO.h"
#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiRoot.h"

namespace clip_templates {
namespace {

using namespace catalogue_look;
using engine::GameObject;

// Over the study screen, under its message popup (popup_look::kPopupDepth); the rows' clipping
// panels and the loading cover above the sheet.
constexpr int kLayerDepth = popup_look::kPopupDepth - 5;
// With the message popup at depth P, the sheet's layer is at P - 5, the rows at P - 4 and the
// cover at P - 3. Another layer added here has to keep this order and stay below P.
constexpr int kRowPanelDepth = kLayerDepth + 1;
constexpr int kCoverDepth = kLayerDepth + 2;

// The sheet, in the middle of a 16:9 screen.
constexpr float kSheetTop = 700.0f;
constexpr float kSheetBottom = -660.0f;
constexpr int kSheetWidth = 1040;
constexpr float kLeft = -480.0f;
constexpr float kHeadingY = 620.0f;
constexpr int kHeadingFontSize = 44;
constexpr float kCloseX = 420.0f;
constexpr int kCloseWidth = 160;
constexpr int kCloseHeight = 76;
constexpr int kCloseFontSize = 34;
constexpr int kTitleFontSize = 40;
constexpr float kSeriesTitleY = 510.0f;
constexpr float kSeriesRowTop = 450.0f;
// The vertical places depend on each other. The series row hangs from 450 and its clip region ends
// 382 lower, at 68, so the bar at 60 lies just under it; the keyword row hangs from -160 and ends
// at -542, above its bar at -580. A taller tile needs these moved too.
constexpr float kSeriesBarY = 60.0f;
constexpr float kKeywordTitleY = -10.0f;
constexpr float kKeywordButtonsY = -90.0f;
constexpr int kKeywordFontSize = 36;
constexpr float kKeywordRowTop = -160.0f;
constexpr float kKeywordBarY = -580.0f;
constexpr int kBarHeight = 6;
constexpr int kViewWidth = 1000;

// A tile: its object on the tile's top centre, the first one's step starting at the view's left.
constexpr float kFirstTileX = -kViewWidth / 2.0f + Show_relateVDO_manager::kDefaultXGap / 2;
constexpr int kTileWidth = 440;
constexpr int kTileHeight = 370;
constexpr int kThumbW = 440;
constexpr int kThumbH = 248;
constexpr int kMarkBorder = 8;
constexpr int kSubtitleFontSize = 32;
constexpr int kSubtitleInset = 16;
constexpr int kBadgeWidth = 150;
constexpr int kBadgeHeight = 48;
constexpr int kBadgeFontSize = 26;

constexpr widgets::Color kTileColor = widgets::Color::from_bytes(244, 246, 250);

GameObject& add_child(GameObject& parent, const std::string& name, float x, float y) {
    GameObject& object = parent.engine().create_object(name, &parent);
    object.set_local_position({x, y, 0.0f});
    return object;
}

// A tap area centred on the object.
void add_tap(GameObject& object, int width, int height, GameObject& target,
             const std::string& method) {
    auto& box = object.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(width), static_cast<float>(height), 1.0f};
    // The method is passed as text, so renaming the handler without changing the string here is
    // not caught by the compiler.
    auto& message = object.add<widgets::ButtonMessage>();
    message.set_target(&target);
    message.set_method(method);
}

// Builds the one tile of a row, with its origin at the top centre, so the parts reach downwards to
// negative y. The widgets that differ from clip to clip are stored in the item's fields; the
// button's target is the popup, not the tile.
void build_tile(GameObject& view, GameObject& popup) {
    GameObject& tile = add_child(view, "item", kFirstTileX, 0.0f);
    auto& item = tile.add<Relate_oneItem_manager>();
    tile.add<vesk__OneThumb_downloadManager>();
    tile.add<Scroll_OnOff_component>().root = tile.ref();

    GameObject& content = add_child(tile, "content", 0.0f, 0.0f);
    // The mark is 456 x 264, 8 more than the thumbnail on every side, and starts 8 above it. At
    // depth 0 it lies behind the tile's background at depth 1, so it shows as a rim sticking out
    // at the top and sides.
    GameObject& mark =
        catalogue_parts::add_box(content, "this_content_mark", "rounded", kThumbW + 2 * kMarkBorder,
                                 kThumbH + 2 * kMarkBorder, kAccentColor, 0, 0,
                                 static_cast<float>(kMarkBorder), widgets::Pivot::top)
            .object();
    // As a child of the mark, the badge shows and hides with it. The mark starts 8 above the
    // thumbnail, so the local y of -20 comes to -12 in the tile; x is -208, 12 in from the
    // thumbnail's left edge at -220. Depth 4 puts it over the picture at 3.
    GameObject& badge =
        catalogue_parts::add_box(mark, "badge", "rounded", kBadgeWidth, kBadgeHeight, kAccentColor,
                                 4, -kThumbW / 2.0f + 12, -static_cast<float>(kMarkBorder) - 12,
                                 widgets::Pivot::top_left)
            .object();
    catalogue_parts::add_fixed_text(badge, "Label", "RELATED_STUDYING", "학습 중", kBadgeFontSize,
                                    widgets::Color::white(), 5, kBadgeWidth / 2.0f,
                                    -kBadgeHeight / 2.0f, widgets::Pivot::centre);
    item.this_content_mark = mark.ref();
    catalogue_parts::add_box(content, "bg", "rounded", kTileWidth, kTileHeight, kTileColor, 1, 0, 0,
                             widgets::Pivot::top);
    catalogue_parts::add_box(content, "thumb_bg", "rect", kThumbW, kThumbH, kThumbBackColor, 2, 0,
                             0, widgets::Pivot::top);
    item.tex_thumb = catalogue_parts::add_texture(content, "tex_thumb", kThumbW, kThumbH, 3, 0, 0,
                                                  widgets::Pivot::top);
    widgets::Label& subtitle = catalogue_parts::add_text(
        content, "label_subtitle", kSubtitleFontSize, kTitleColor, 3,
        -kThumbW / 2.0f + kSubtitleInset, -static_cast<float>(kThumbH) - 14);
    // The block is 408 wide and 102 high: from 14 below the thumbnail, at -262, it ends at -364, 6
    // above the tile's lower edge at -370.
    catalogue_parts::make_block(subtitle, kThumbW - 2 * kSubtitleInset, kTileHeight - kThumbH - 20);
    item.label_subtitle = subtitle;

    // The tap box is centred on its object, so the button sits half a tile down, at -185, to cover
    // the tile from 0 to -370.
    GameObject& button = add_child(content, "onClick_thumb", 0.0f, -kTileHeight / 2.0f);
    add_tap(button, kTileWidth, kTileHeight, popup, "onClick_thumb");
}

// A horizontal row of tiles: its clipping scroll view with the extent box and the tile template.
GameObject& add_row(GameObject& parent, const std::string& name, float top, GameObject& popup,
                    engine::Ref<widgets::Sprite>& extent) {
    GameObject& view = add_child(parent, name, 0.0f, top);
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(kRowPanelDepth);
    panel.set_clipping(true);
    // The region is given by its centre and size: 394 high around -185, it runs from 12 above the
    // tile's top to 12 below its bottom. Without that margin the mark's rim, 8 above the tile,
    // would be cut off.
    panel.set_base_clip_region({0.0f, -kTileHeight / 2.0f, static_cast<float>(kViewWidth),
                                static_cast<float>(kTileHeight + 2 * kMarkBorder + 8)});
    view.add<widgets::ScrollView>().direction = widgets::ScrollDirection::horizontal;
    // The extent box is transparent and starts with no width. It is anchored at the view's left
    // edge, so widening it extends the row to the right only. The reference goes out through the
    // parameter because the function returns the view.
    extent = catalogue_parts::add_box(view, "row_extent", "rect", 0, kTileHeight,
                                      widgets::Color::from_bytes(0, 0, 0, 0), 0, -kViewWidth / 2.0f,
                                      0.0f, widgets::Pivot::top_left);
    build_tile(view, popup);
    return view;
}

widgets::ScrollBar& add_bar(GameObject& parent, const std::string& name, float y,
                            GameObject& view) {
    widgets::ScrollBar& bar = catalogue_parts::add_scroll_bar(
        parent, name, widgets::ScrollDirection::horizontal, kViewWidth, kBarHeight, 0, y);
    // The view must already carry its ScrollView, as add_row leaves it; the result of get is used
    // at once.
    view.get<widgets::ScrollView>()->set_scroll_bar(&bar);
    return bar;
}

GameObject& add_keyword_button(GameObject& parent, int index, GameObject& popup) {
    GameObject& button =
        add_child(parent, fmt::format("sharp_{}", index + 1), kLeft, kKeywordButtonsY);
    // The label is the button's own widget: the layout colours it and fits the collider to it.
    auto& label = button.add<widgets::Label>();
    label.set_font_size(kKeywordFontSize);
    label.set_pivot(widgets::Pivot::left);
    label.set_alignment(widgets::Alignment::left);
    label.set_color(Related_vdo_manager::kKeywordBtnColor.to_color());
    label.set_depth(3);
    label.set_text(std::string(Related_vdo_manager::kUnusedKeywordBtnLabel));
    auto& box = button.add<widgets::BoxCollider>();
    // With automatic fitting off, the box keeps the size it is given instead of following the
    // label.
    box.auto_fit = false;
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&popup);
    message.set_method("onClick_keyword");
    // All the keyword buttons are made at the same x and y, so they have to be spread out before
    // more than one is shown.
    button.set_active(false);
    return button;
}

void add_close_button(GameObject& parent, GameObject& popup) {
    GameObject& button =
        catalogue_parts::add_box(parent, "onClick_unshow", "rounded", kCloseWidth, kCloseHeight,
                                 kThumbBackColor, 3, kCloseX, kHeadingY, widgets::Pivot::centre)
            .object();
    add_tap(button, kCloseWidth, kCloseHeight, popup, "onClick_unshow");
    catalogue_parts::add_fixed_text(button, "Label", "RELATED_CLOSE", "닫기", kCloseFontSize,
                                    kTitleColor, 4, 0, 0, widgets::Pivot::centre);
}

// Covers the sheet with a veil and a spinner. Sheet and veil take their height, 1360, and centre,
// 20, from the same two constants, so they stay aligned when the sheet changes.
void add_loading_cover(GameObject& parent, Show_relateVDO_manager& manager) {
    GameObject& cover = add_child(parent, "loadingObj", 0.0f, 0.0f);
    popup_look::make_layer(cover, kCoverDepth);
    widgets::Color veil = widgets::Color::white();
    veil.a = 0.7f;
    GameObject& face =
        catalogue_parts::add_box(cover, "veil", "rect", kSheetWidth,
                                 static_cast<int>(kSheetTop - kSheetBottom), veil, 0, 0,
                                 (kSheetTop + kSheetBottom) / 2, widgets::Pivot::centre)
            .object();
    // The veil's box has no button message, so a tap on it starts nothing while the cover is up.
    face.add<widgets::BoxCollider>().auto_fit = true;
    popup_look::add_spinner(cover, "spinner", 0, (kSheetTop + kSheetBottom) / 2, kAccentColor, 1);
    cover.set_active(false);
    manager.loadingObj = cover.ref();
}

void build_related_popup(GameObject& popup) {
    engine::Engine& engine = popup.engine();
    popup.set_local_position({kRelatedRootX, 0.0f, 0.0f});
    popup.add<widgets::UiRoot>();
    popup_look::make_layer(popup, kLayerDepth);
    auto& manager = popup.add<Show_relateVDO_manager>();
    popup.add<Subfunc_show_relateVDO>();
    popup.add<Scroll_OnOff_manager>();

    // The cast keeps the fraction: on a screen 720 wide and a design width of 1080 the scale is
    // about 0.67, where whole numbers would give 0. The width is read once, when the popup is
    // built.
    const float fit = static_cast<float>(engine.screen().width()) / kDesignWidth;
    GameObject& content = add_child(popup, "content", 0.0f, 0.0f);
    content.set_local_scale({fit, fit, 1.0f});
    GameObject& root = add_child(content, "rootObj", 0.0f, 0.0f);
    manager.rootObj = root.ref();

    popup_look::add_backdrop(root, "dim");
    catalogue_parts::add_box(root, "sheet", "rect", kSheetWidth,
                             static_cast<int>(kSheetTop - kSheetBottom), kCardColor, 1, 0,
                             (kSheetTop + kSheetBottom) / 2, widgets::Pivot::centre);
    catalogue_parts::add_fixed_text(root, "label_heading", "STUDY_RELATED", "관련 영상",
                                    kHeadingFontSize, kTitleColor, 2, kLeft, kHeadingY,
                                    widgets::Pivot::left);
    add_close_button(root, popup);

    manager.label_sharp_up =
        catalogue_parts::add_text(root, "label_sharp_up", kTitleFontSize, kAccentColor, 2, kLeft,
                                  kSeriesTitleY, widgets::Pivot::left);
    GameObject& series =
        add_row(root, "series_scrollView", kSeriesRowTop, popup, manager.series_extent);
    // The lookup relies on the name build_tile gives the tile; both have to change together.
    manager.seriesRelate_oneItem_prefab = series.find_child("item")->ref();
    manager.scrollBar_seriesItems = add_bar(root, "scrollBar_seriesItems", kSeriesBarY, series);

    manager.label_title_down =
        catalogue_parts::add_text(root, "label_title_down", kTitleFontSize, kTitleColor, 2, kLeft,
                                  kKeywordTitleY, widgets::Pivot::left);
    // Pushed in index order, so entry 0 of the list is "sharp_1".
    for (int i = 0; i < kKeywordButtons; ++i)
        manager.down_sharp_btns.push_back(add_keyword_button(root, i, popup).ref());
    GameObject& keywords =
        add_row(root, "keyword_scrollView", kKeywordRowTop, popup, manager.keyword_extent);
    manager.keywordRelate_oneItem_prefab = keywords.find_child("item")->ref();
    manager.scrollBar_keywordItems =
        add_bar(root, "scrollBar_keywordItems", kKeywordBarY, keywords);

    // The cover goes beside rootObj, not inside it, so that each can be shown without the other
    // while both share the scale of content.
    add_loading_cover(content, manager);
}

}  // namespace

engine::Template related_popup() {
    return {kRelatedPopupName, build_related_popup};
}

}  // namespace clip_templates
