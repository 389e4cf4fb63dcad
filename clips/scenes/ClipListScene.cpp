/*
 * Assembles the clip list scene as one tree of objects and wires it to a single controller. The
 * controller and its components come first, because the buttons made later need it as their target
 * and the builders write references into its manager. The list area then gets a UI root of its
 * own, with a live row object that serves as the pattern for the list's rows. A second, unshifted
 * UI root carries the top bar, the busy indicator and the popup. Sizes in the list are in
 * 1080-wide design pixels and are scaled once, on the object that holds the whole list.
 */
#include "clips/scenes/ClipListScene.h"

#include "clips/One_veskList_itemManager.h"
#include "clips/ScenManager_list_vesk.h"
#include "clips/SubFunc_list_vesk.h"
#include "clips/scenes/CatalogueLook.h"
#include "clips/scenes/CatalogueParts.h"
#include "clips/scenes/ClipBars.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "core/ObjectHelper.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/UiRoot.h"

namespace clip_scenes {
namespace {

using namespace catalogue_look;

constexpr const char* kControllerName = "0_SceneManager";
constexpr const char* kListRootName = "UI Root_main";
constexpr const char* kUiRootName = "UI Root";
// The list's root sits here so the culler's band (world y -4 to 2) covers the screen.
constexpr float kListRootY = -1.0f;
constexpr float kPopupHolderScale = 0.5f;
constexpr float kDesignHalfHeight = 960.0f;
// Large enough to cover the screen behind the list on tall and wide screens alike.
constexpr int kPageSize = 6000;
constexpr int kPanelDepth = 1;
// The top bar (100 of 720 virtual pixels = 150 design pixels) and the title band under it.
constexpr float kTopBand = 150.0f;
constexpr float kTitleBand = 100.0f;
constexpr int kTitleFontSize = 44;
constexpr float kTitleX = -500.0f;
constexpr int kScrollBarWidth = 6;
constexpr float kScrollBarInset = 8.0f;
// Room under the last row for the bottom bar and its news strip.
constexpr int kBottomRoom = (clip_bars::kBottomBarHeight + clip_bars::kNewsHeight) * 3 / 2 + 24;

// A row, from its top: the card, the thumbnail, the meaning, two lines of cells and the tags.
constexpr float kRowStep = 1170.0f;
// The card starts 20 under the row's top and is 1130 high, so it ends at 1150 of the row's 1170.
// That leaves 40 between one card and the next; changing the height or the margin means checking
// the step as well.
constexpr int kRowCardWidth = 1020;
constexpr int kRowCardHeight = 1130;
constexpr float kRowTopMargin = 20.0f;
constexpr int kRowThumbWidth = 960;
constexpr int kRowThumbHeight = 540;
// The row's y values count down from its top edge, hence the minus signs. The thumbnail covers -50
// to -590, the length badge at -550 lies over its lower part, and the meaning at -620 starts below
// it.
constexpr float kRowThumbY = -50.0f;
constexpr float kRowTimeX = 400.0f;
constexpr float kRowTimeY = -550.0f;
constexpr float kRowMeaningX = -480.0f;
constexpr float kRowMeaningY = -620.0f;
constexpr int kRowMeaningFontSize = 40;
constexpr int kRowMeaningWidth = 960;
constexpr int kRowMeaningHeight = 60;
constexpr float kRowCellX = -225.0f;
constexpr float kRowCellY = -745.0f;
constexpr int kRowHanziFontSize = 40;
constexpr float kRowPinyinY = -38.0f;
constexpr int kRowPinyinFontSize = 20;
constexpr int kRowPinyinWidth = 48;
constexpr float kRowTagX = -480.0f;
constexpr float kRowTagY = -1030.0f;
constexpr int kRowTagFontSize = 30;
constexpr float kRowTestY = -1080.0f;
constexpr int kRowTestFontSize = 24;
constexpr int kCardDepth = 1;
constexpr int kThumbDepth = 2;
constexpr int kOverlayDepth = 3;
constexpr int kOverlayTextDepth = 4;

// The cell is a real child of the row's content, and the manager keeps a reference to it as the
// pattern for the cells of the sentence.
void build_cell_template(engine::GameObject& content, One_veskList_itemManager& item) {
    item.oneFayint_prefab = catalogue_parts::add_fayin_cell(
                                content, kRowCellX, kRowCellY, kRowHanziFontSize,
                                kRowPinyinFontSize, kRowPinyinY, kRowPinyinWidth, kOverlayDepth)
                                .ref();
}

// Fills an empty row object. The managers sit on the row itself and what can be seen sits under
// "content", so switching the content off leaves the components in place. `scene_manager` receives
// the row's taps.
void build_row(engine::GameObject& row, engine::GameObject& scene_manager) {
    engine::Engine& engine = row.engine();
    auto& item = row.add<One_veskList_itemManager>();
    row.add<vesk__OneThumb_downloadManager>();
    engine::GameObject& content = engine.create_object("content", &row);
    // The culler's mark points at the content and not at the row, which is what lets the extent
    // box below stay active.
    row.add<Scroll_OnOff_component>().root = content.ref();
    // The row's extent stays while the culler hides its content, so the list keeps its length.
    catalogue_parts::add_box(row, "row_extent", "rect", 1, static_cast<int>(kRowStep),
                             widgets::Color::from_bytes(0, 0, 0, 0), 0, 0, 0, widgets::Pivot::top);

    catalogue_parts::add_box(content, "bg", "rounded", kRowCardWidth, kRowCardHeight, kCardColor,
                             kCardDepth, 0, -kRowTopMargin, widgets::Pivot::top);
    catalogue_parts::add_box(content, "thumb_bg", "rect", kRowThumbWidth, kRowThumbHeight,
                             kThumbBackColor, kCardDepth, 0, kRowThumbY, widgets::Pivot::top);
    item.ui_texThumb =
        catalogue_parts::add_texture(content, "ui_texThumb", kRowThumbWidth, kRowThumbHeight,
                                     kThumbDepth, 0, kRowThumbY, widgets::Pivot::top);
    // The length text is a child of its badge and so stays centred on it wherever the badge is
    // moved.
    engine::GameObject& time_back =
        catalogue_parts::add_box(content, "time_bg", "rounded", kTimeWidth, kTimeHeight,
                                 kTimeBackColor, kOverlayDepth, kRowTimeX, kRowTimeY,
                                 widgets::Pivot::centre)
            .object();
    item.label_time = catalogue_parts::add_text(time_back, "label_time", kTimeFontSize,
                                                widgets::Color::white(), kOverlayTextDepth);
    widgets::Label& meaning =
        catalogue_parts::add_text(content, "label_meaning", kRowMeaningFontSize, kTitleColor,
                                  kOverlayDepth, kRowMeaningX, kRowMeaningY, widgets::Pivot::left);
    // A fixed box from x -480 to 480, the thumbnail's width: a long meaning is shrunk to fit it
    // and cannot run over the card's edge or into the cells.
    meaning.set_overflow(widgets::Overflow::shrink_content);
    meaning.set_size(kRowMeaningWidth, kRowMeaningHeight);
    item.label_meaning = meaning;
    build_cell_template(content, item);
    item.label_sharp =
        catalogue_parts::add_text(content, "label_sharp", kRowTagFontSize, kAccentColor,
                                  kOverlayDepth, kRowTagX, kRowTagY, widgets::Pivot::left);
    // Pairs each object name with the address of the manager's field, so one body builds both
    // labels. The braced list needs all pairs to have the same type, so a field of another type
    // cannot simply be added.
    for (auto [name, field] : {std::pair{"label_nameTest", &item.label_nameTest},
                               std::pair{"label_filename", &item.label_filename}}) {
        widgets::Label& label =
            catalogue_parts::add_text(content, name, kRowTestFontSize, kMutedColor, kOverlayDepth,
                                      kRowTagX, kRowTestY, widgets::Pivot::left);
        // Both labels share one position and stay hidden until they are switched on.
        label.object().set_active(false);
        *field = label;
    }

    // The tap area lies under "content", so a row hidden by the culler cannot be tapped either.
    // Its depth of two levels below the row is part of the layout; another parent in between would
    // change it.
    engine::GameObject& button = engine.create_object("onClick_goto_study", &content);
    // A collider is placed by its centre: -20 - 565 = -585 with the card's own size matches the
    // card from -20 to -1150.
    button.set_local_position(
        {0.0f, -kRowTopMargin - static_cast<float>(kRowCardHeight) / 2, 0.0f});
    auto& box = button.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(kRowCardWidth), static_cast<float>(kRowCardHeight), 1.0f};
    auto& message = button.add<widgets::ButtonMessage>();
    message.set_target(&scene_manager);
    message.set_method("onClick_goto_study");
}

// The list: a clipping scroll view under the title band, its rows' template and its bar.
void build_list_area(engine::GameObject& controller, ScenManager_list_vesk& manager) {
    // Needs a controller that already has its manager, and sets the manager's title label, row
    // pattern and scroll bar. The layout is worked out from the screen's shape: on 720 x 1280 the
    // scale is 720 / 1080 = 0.667 and half the height is 540 * 1280 / 720 = 960 design pixels.
    engine::Engine& engine = controller.engine();
    engine::GameObject& root = widgets::make_ui_root(engine, kListRootName);
    root.set_local_position({0.0f, kListRootY, 0.0f});
    const engine::Screen& screen = engine.screen();
    const float fit = static_cast<float>(screen.width()) / kDesignWidth;
    const float half_height =
        kDesignHalfWidth * static_cast<float>(screen.height()) / static_cast<float>(screen.width());
    engine::GameObject& design = engine.create_object("content", &root);
    design.set_local_scale({fit, fit, 1.0f});

    engine::GameObject& page = catalogue_parts::add_box(design, "bg", "rect", kPageSize, kPageSize,
                                                        kPageColor, 0, 0, 0, widgets::Pivot::centre)
                                   .object();
    // The page takes touches that fall on no row. It lies outside the scroll view, so it stays
    // still while the rows move.
    page.add<widgets::BoxCollider>().auto_fit = true;

    // On the same 720 x 1280 screen the view runs from 960 - 150 - 100 = 710 down to -960: 1670
    // high with its centre at -125. The title is centred in its band at 760.
    const float top = half_height - kTopBand - kTitleBand;
    const float bottom = -half_height;
    manager.label_listTitle =
        catalogue_parts::add_text(design, "label_listTitle", kTitleFontSize, kTitleColor,
                                  kPanelDepth, kTitleX, top + kTitleBand / 2, widgets::Pivot::left);

    engine::GameObject& view = engine.create_object("list_scrollView", &design);
    auto& panel = view.add<widgets::Panel>();
    panel.set_depth(kPanelDepth);
    panel.set_clipping(true);
    panel.set_base_clip_region({0.0f, (top + bottom) / 2, kDesignWidth, top - bottom});
    auto& scroll = view.add<widgets::ScrollView>();
    scroll.direction = widgets::ScrollDirection::vertical;
    // Lets a drag that starts on the bare page scroll the list too.
    page.add<widgets::ScrollDragArea>().view = scroll;

    // An invisible strip across the full width, which gives the scrolled content its width and a
    // fixed upper edge apart from the rows.
    catalogue_parts::add_box(view, "top_edge", "rect", static_cast<int>(kDesignWidth), 1,
                             widgets::Color::from_bytes(0, 0, 0, 0), 0, 0, top,
                             widgets::Pivot::top);
    // The build function keeps a reference that can be tested, not a plain pointer: if the
    // controller is gone when a row is made, the row is left empty and no button gets a dead
    // target.
    const engine::ObjectRef target = controller.ref();
    const engine::Template row{"oneList_item", [target](engine::GameObject& made) {
                                   if (engine::GameObject* scene = target.get())
                                       build_row(made, *scene);
                               }};
    // The template is turned into an object at once, and the manager is given that object. Its
    // origin is its upper edge, so setting y to `top` puts the row directly under the title band.
    engine::GameObject& item = ObjectHelper::create_obj(row, &view, row.name);
    ObjectHelper::set_local_y(item, top);
    // Starts where the row's step ends and is (112 + 40) * 3 / 2 + 24 = 252 high; the 3 / 2 turns
    // 720-wide pixels into 1080-wide ones. Under a row that has a follower it only overlaps that
    // follower, so just the last one makes the list longer. It hangs on the row, not on the
    // content, and so survives culling.
    catalogue_parts::add_box(item, "bottom_room", "rect", 1, kBottomRoom,
                             widgets::Color::from_bytes(0, 0, 0, 0), 0, 0, -kRowStep,
                             widgets::Pivot::top);
    manager.oneList_item_prefab = item.ref();

    // The bar belongs to the unclipped design object and not to the view, otherwise it would
    // scroll away with the rows. It is as high as the view and shares its centre.
    auto& bar = catalogue_parts::add_scroll_bar(
        design, "list_scrollBar", widgets::ScrollDirection::vertical, kScrollBarWidth,
        static_cast<int>(top - bottom), kDesignHalfWidth - kScrollBarInset, (top + bottom) / 2);
    scroll.set_scroll_bar(&bar);
    manager.list_scrollBar = bar;
}

}  // namespace

// Call once per scene, on an engine that has none of these objects yet. The order matters: the
// controller before everything that targets it, and its manager before build_list_area fills it.
void build_clip_list(engine::Engine& engine) {
    localization_scene::place_manager(engine);
    engine::GameObject& controller = engine.create_object(kControllerName);
    auto& manager = controller.add<ScenManager_list_vesk>();
    controller.add<SubFunc_list_vesk>();
    controller.add<Scroll_OnOff_manager>();
    manager.middle_uiRoot_prefab = clip_bars::bottom_bar_root();
    build_list_area(controller, manager);

    // The list's root is shifted for the culler, so the bar and the popup get another root that
    // stays at its normal position.
    engine::GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    clip_bars::place_top_bar(root, controller, "goBack_to_main");
    manager.loading_normal_obj = catalogue_parts::add_handoff_indicator(root).ref();
    // The half scale sits on a holder, so a scale set on the popup itself is multiplied by it and
    // does not replace it: 2 becomes 1 on the root.
    engine::GameObject& popups = popup_look::add_child(root, "popups");
    popups.set_local_scale({kPopupHolderScale, kPopupHolderScale, 1.0f});
    const engine::Template popup = popup_templates::one_button_popup();
    ObjectHelper::create_obj(popup, &popups, popup.name);
    clip_bars::place_front_most(engine);
}

}  // namespace clip_scenes
