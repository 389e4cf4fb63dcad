/*
 * Builds the advert list scene in code and adds level buttons to the advert entry scene.
 * build_list_objects creates the controller, then the UI root, and hands both to the helpers for
 * the title bar, delete controls, tabs and list; these make widgets, aim their taps at methods by
 * name and store refs in SceneManager_list, whose fields tie the screen to its logic. Shared
 * popups are created once under the root, while the help page and the end popup stay templates.
 * Order matters: the controller has to exist before anything that sends to it, and the menu before
 * the title bar.
 */
#include "adverts/scenes/ListScene.h"

#include <string>

#include "adverts/DetailFuncs_list.h"
#include "adverts/LevelSelector_manager.h"
#include "adverts/SceneManager_list.h"
#include "adverts/scenes/ListHeaderParts.h"
#include "adverts/scenes/ListRow.h"
#include "core/DownLoadManager.h"
#include "core/Download_popupManager.h"
#include "core/Loading_popupObj.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "core/scenes/DownloadPopup.h"
#include "core/scenes/EntryScenes.h"
#include "core/scenes/LoadingPopup.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/MenuPopups.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "core/scenes/TwoButtonPopups.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollDragArea.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/TransformTween.h"
#include "platform/widgets/UiRoot.h"

namespace advert_scenes {
namespace {

using popup_look::add_child;
using popup_look::add_label;
using popup_look::add_localized_label;
using popup_look::add_sprite;
using popup_look::add_tappable;

constexpr const char* kUiRootName = "UI Root";
constexpr widgets::Color kBackground = widgets::Color::from_bytes(244, 246, 250);
constexpr widgets::Color kBarColor = widgets::Color::from_bytes(255, 255, 255);
constexpr widgets::Color kInkColor = widgets::Color::from_bytes(33, 37, 41);
constexpr widgets::Color kLineColor = widgets::Color::from_bytes(222, 226, 230);
constexpr widgets::Color kAccentColor = widgets::Color::from_bytes(254, 128, 128);
constexpr widgets::Color kSwitchColor = widgets::Color::from_bytes(95, 102, 112);
constexpr widgets::Color kDeleteColor = widgets::Color::from_bytes(224, 72, 72);
constexpr widgets::Color kTrackColor = widgets::Color::from_bytes(226, 230, 235);
constexpr widgets::Color kThumbColor = widgets::Color::from_bytes(170, 176, 184);
// Far larger than the 720 x 1280 virtual screen, so the background and strips still reach the
// edges on screens of other proportions.
constexpr int kFullSize = 4000;

// Title bar.
constexpr float kTitleBarY = 600.0f;
constexpr int kTitleBarHeight = 80;
constexpr int kTitleFontSize = 34;
// A 72 wide button centred here ends at 346, 14 pixels inside the screen edge at 360.
constexpr float kCornerX = 310.0f;
constexpr int kCornerButtonSize = 72;
constexpr int kArrowSize = 30;
constexpr int kMenuBars = 3;
constexpr int kMenuBarWidth = 34;
constexpr int kMenuBarHeight = 5;
constexpr float kMenuBarGap = 10.0f;

// The delete controls share the search row, where the bar opens over them.
constexpr float kSearchRowY = 60.0f;
// At 56 high the buttons span y from 59 to 115, clear of the tab row, whose top edge is 12 + 32 =
// 44.
constexpr float kDeleteRowY = 87.0f;
constexpr int kDeleteButtonHeight = 56;
constexpr float kSwitchX = -215.0f;
constexpr int kSwitchWidth = 130;
// The button spans x from -142 to 18, leaving 8 pixels after the switch, which ends at -150.
constexpr float kDeleteAllX = -62.0f;
constexpr int kDeleteAllWidth = 160;
constexpr int kDeleteFontSize = 24;

// Tabs: three across the screen, an underline under each caption.
constexpr float kTabsY = 12.0f;
constexpr int kTabsHeight = 64;
// Three of these fill the 720 pixel width, with centres at -240, 0 and 240; the collider uses the
// same width, so the tabs meet without gaps or overlap.
constexpr int kTabWidth = 240;
constexpr int kTabFontSize = 28;
constexpr int kUnderlineWidth = 200;
constexpr int kUnderlineHeight = 5;
constexpr float kUnderlineY = -26.0f;

// The list and its scroll bar along the right edge.
constexpr int kScreenWidth = 720;
constexpr int kScrollBarWidth = 6;
// The 6 wide bar runs from 351 to 357, beside the rows, whose scaled right edge is 232 * 1.5 =
// 348.
constexpr float kScrollBarX = 354.0f;
constexpr float kLoadingY = -300.0f;
constexpr double kSpinTurnSeconds = 1.2;

// The entry's level buttons, under its own controls.
constexpr float kEntryLevelsY = -120.0f;
// Measured from the holder at kEntryLevelsY: the buttons at 150, 0 and -150 land at 30, -120 and
// -270 under the root.
constexpr float kEntryLevelTopY = 150.0f;
constexpr float kEntryLevelGap = 150.0f;

// Help page.
constexpr int kHelpWidth = 600;
constexpr int kHelpHeight = 900;
constexpr int kHelpFontSize = 26;
constexpr int kHelpTitleFontSize = 34;

// The width passed is 0 because resize_freely lets the label take the size of its text. A long
// translation therefore grows past the button instead of shrinking.
widgets::Label& add_caption(engine::GameObject& button, const std::string& code,
                            const std::string& text, int font_size, widgets::Color color) {
    widgets::Label& label =
        add_localized_label(button, "Label", code, text, 0, font_size, color, 3);
    label.set_overflow(widgets::Overflow::resize_freely);
    return label;
}

// Back and help send to the controller, but the menu button sends straight to the menu popup, so
// that object has to be built before this call.
void add_title_bar(engine::GameObject& root, engine::GameObject& controller,
                   engine::GameObject& menu, SceneManager_list& list) {
    engine::GameObject& bar = add_sprite(root, "title_bar", "rect", kFullSize, kTitleBarHeight,
                                         kBarColor, 1, 0, kTitleBarY)
                                  .object();
    add_localized_label(bar, "Label_title", "ADLIST_TITLE", "광고로 배우는 중국어", 520,
                        kTitleFontSize, kInkColor, 2);
    // Child positions count from the bar's centre, so minus half its height puts the line on the
    // bottom edge.
    add_sprite(bar, "line", "rect", kFullSize, 2, kLineColor, 2, 0, -kTitleBarHeight / 2.0f);

    engine::GameObject& back =
        add_tappable(bar, "goBack_btn", "circle", kCornerButtonSize, kCornerButtonSize, kBarColor,
                     2, -kCornerX, 0, controller, "operate_escape");
    add_sprite(back, "arrow", "triangle_left", kArrowSize, kArrowSize, kInkColor, 3);
    list.goBack_btn = back.ref();

    engine::GameObject& menu_button =
        add_tappable(bar, "menuBtn", "circle", kCornerButtonSize, kCornerButtonSize, kBarColor, 2,
                     kCornerX, 0, menu, "onclick_show");
    // The factor 1 - i places the bars at 10, 0 and -10. It centres exactly three bars, so a
    // different kMenuBars needs a different offset.
    for (int i = 0; i < kMenuBars; ++i)
        add_sprite(menu_button, "bar_" + std::to_string(i), "rounded", kMenuBarWidth,
                   kMenuBarHeight, kInkColor, 3, 0, kMenuBarGap * static_cast<float>(1 - i));
    list.menuBtn = menu_button.ref();

    // At 310 - 72 = 238 the help button ends at 274, just where the menu button begins.
    engine::GameObject& help =
        add_tappable(bar, "helpBtn", "circle", kCornerButtonSize, kCornerButtonSize, kBarColor, 2,
                     kCornerX - kCornerButtonSize, 0, controller, "onClick_help");
    add_caption(help, "ADLIST_HELP", "?", kTitleFontSize, kInkColor);
    list.helpBtn = help.ref();
}

// The edit switch starts visible and the button for deleting everything starts hidden. The
// deleteBtn stored here is that switch, not the button of the same field name on each row's
// ListItem_manager.
void add_delete_controls(engine::GameObject& root, engine::GameObject& controller,
                         SceneManager_list& list) {
    engine::GameObject& toggle =
        add_tappable(root, "onClick_delete_history", "rounded", kSwitchWidth, kDeleteButtonHeight,
                     kSwitchColor, 2, kSwitchX, kDeleteRowY, controller, "onClick_delete_history");
    add_caption(toggle, "ADLIST_EDIT", "편집", kDeleteFontSize, widgets::Color::white());
    list.deleteBtn = toggle.ref();
    engine::GameObject& all =
        add_tappable(root, "onClick_delete_all", "rounded", kDeleteAllWidth, kDeleteButtonHeight,
                     kDeleteColor, 2, kDeleteAllX, kDeleteRowY, controller, "onClick_delete_all");
    add_caption(all, "ADLIST_DELETE_ALL", "전체 삭제", kDeleteFontSize, widgets::Color::white());
    all.set_active(false);
    list.delete_allBtn = all.ref();
}

// The tab object has no sprite of its own; its collider takes taps for the whole cell and sends
// the tab's name as the method. Anything added to a tab has to come after the underline and the
// caption, or their child indices shift.
engine::ObjectRef add_tab(engine::GameObject& row, const std::string& name, const std::string& code,
                          const std::string& caption, float x, engine::GameObject& controller) {
    engine::GameObject& tab = add_child(row, name, x, 0);
    // Children 0 and 1 take the tab colours.
    add_sprite(tab, "underline", "rect", kUnderlineWidth, kUnderlineHeight,
               DetailFuncs_list::kTabUnselected, 3, 0, kUnderlineY);
    add_localized_label(tab, "Label", code, caption, kTabWidth, kTabFontSize,
                        DetailFuncs_list::kTabUnselected, 3)
        .set_overflow(widgets::Overflow::resize_freely);
    auto& box = tab.add<widgets::BoxCollider>();
    box.size = {static_cast<float>(kTabWidth), static_cast<float>(kTabsHeight), 1.0f};
    auto& message = tab.add<widgets::ButtonMessage>();
    message.set_target(&controller);
    message.set_method(name);
    return tab.ref();
}

void add_tabs(engine::GameObject& root, engine::GameObject& controller, SceneManager_list& list) {
    engine::GameObject& row =
        add_sprite(root, "tabs", "rect", kFullSize, kTabsHeight, kBarColor, 1, 0, kTabsY).object();
    add_sprite(row, "line", "rect", kFullSize, 2, kLineColor, 2, 0, -kTabsHeight / 2.0f);
    list.btn_show_all =
        add_tab(row, "onClick_showAll", "ADLIST_TAB_ALL", "전체", -kTabWidth, controller);
    // Despite its name, btn_show_new is the favourites tab: its caption and its ADLIST_TAB_LIKE
    // code both say so.
    list.btn_show_new =
        add_tab(row, "onClick_showNew", "ADLIST_TAB_LIKE", "즐겨찾기", 0, controller);
    list.btn_show_history = add_tab(row, "onClick_showHistory", "ADLIST_TAB_HISTORY", "학습내역",
                                    kTabWidth, controller);
}

// Nests two clipping panels: the outer one is the fixed window between kListTop and kListBottom
// that the scroll view works in, the inner one holds the rows. The background behind them passes
// its drags to the same scroll view.
widgets::ScrollView& add_list(engine::GameObject& root, engine::GameObject& controller,
                              SceneManager_list& list) {
    const float height = kListTop - kListBottom;
    const float middle = (kListTop + kListBottom) / 2.0f;
    // Drags on the list's empty part scroll it too.
    engine::GameObject& page = add_sprite(root, "list_bg", "rect", kScreenWidth,
                                          static_cast<int>(height), kBackground, 0, 0, middle)
                                   .object();
    page.add<widgets::BoxCollider>().auto_fit = true;

    engine::GameObject& view_object = add_child(root, kListViewName);
    auto& panel = view_object.add<widgets::Panel>();
    panel.set_depth(1);
    panel.set_clipping(true);
    // The view object sits at the root's origin, so the region itself carries the offset to the
    // list's middle.
    panel.set_base_clip_region({0.0f, middle, static_cast<float>(kScreenWidth), height});
    auto& view = view_object.add<widgets::ScrollView>();
    view.direction = widgets::ScrollDirection::vertical;
    page.add<widgets::ScrollDragArea>().view = view;

    engine::GameObject& content = add_child(view_object, "list_content", 0, kListTop);
    // Rows are laid out in design units: a row of 464 by 86 is drawn 696 by 129 pixels. Positions
    // below this object are scaled as well, while kListTop, set on the object itself, stays in
    // root pixels.
    content.set_local_scale({kListScale, kListScale, 1.0f});
    engine::GameObject& items = add_child(content, kListItemsName);
    // Its clip region is set to span the rows once they are made.
    auto& extent = items.add<widgets::Panel>();
    extent.set_depth(1);
    extent.set_clipping(true);
    const engine::Template row = list_row(controller);
    // The template is run once here, so listItem_prefab refers to a real row object among the
    // items and not to an engine::Template. Code that walks the children of the items object will
    // meet it too.
    engine::GameObject& row_template = ObjectHelper::create_obj(row, &items, row.name);
    row_template.set_local_position({0.0f, SceneManager_list::kRowGapY / 2.0f, 0.0f});
    list.listItem_prefab = row_template.ref();

    widgets::Sprite& track =
        add_sprite(root, "scrollBar", "rect", kScrollBarWidth, static_cast<int>(height),
                   kTrackColor, 2, kScrollBarX, middle);
    // The thumb starts as tall as the track, as if the whole list were in view.
    widgets::Sprite& thumb = add_sprite(track.object(), "thumb", "rounded", kScrollBarWidth,
                                        static_cast<int>(height), kThumbColor, 3);
    auto& bar = track.object().add<widgets::ScrollBar>();
    bar.direction = widgets::ScrollDirection::vertical;
    bar.thumb = thumb;
    view.set_scroll_bar(&bar);
    list.scrollBar = bar;

    // Placed under the root and not in the scroll view, so it neither moves with the rows nor is
    // clipped with them.
    engine::GameObject& loading =
        popup_look::add_spinner(root, "list_loading_obj", 0, kLoadingY, kAccentColor, 4);
    auto& turn = loading.add<widgets::TweenRotation>();
    // One clockwise turn every 1.2 seconds. A full -360 degrees ends at the angle it started from,
    // so the loop restarts without a visible jump.
    turn.to = {0.0f, 0.0f, -360.0f};
    turn.set_duration(kSpinTurnSeconds);
    turn.set_style(widgets::TweenStyle::loop);
    list.list_loading_obj = loading.ref();
    return view;
}

void build_help_page(engine::GameObject& page, engine::GameObject& controller) {
    popup_look::make_layer(page, popup_look::kPopupDepth);
    popup_look::add_backdrop(page, "dim");
    popup_look::add_panel(page, "panel", kHelpWidth, kHelpHeight);
    // Labels are placed from the panel's centre: half of 900 is 450, so the title sits at y = 380.
    const float top = kHelpHeight / 2.0f;
    add_localized_label(page, "Label_title", "ADLIST_HELP_TITLE", "도움말", kHelpWidth - 80,
                        kHelpTitleFontSize, kInkColor, 3, 0, top - 70.0f);
    add_localized_label(page, "Label_text", "ADLIST_HELP_TEXT",
                        "전체: 선택한 레벨의 광고를 보여 줍니다.\r\n\r\n"
                        "즐겨찾기: 학습 화면에서 하트를 누른 광고입니다.\r\n\r\n"
                        "학습내역: 학습한 광고를 최근 순으로 보여 줍니다. 편집을 누르면 "
                        "다운로드한 컨텐츠를 지울 수 있습니다.\r\n\r\n"
                        "검색: 광고 문구로 광고를 찾습니다.\r\n\r\n"
                        "뒤로 가기를 누르면 레벨을 다시 고를 수 있습니다.",
                        kHelpWidth - 100, kHelpFontSize, kInkColor, 3, 0, 40.0f);
    // Closes the page as Back does.
    engine::GameObject& close = popup_look::add_button(page, "btn_close", popup_look::ok_caption(),
                                                       popup_look::ButtonKind::primary, 240, 0,
                                                       popup_look::button_row_y(kHelpHeight), page);
    // The button is created with the page as its target, then redirected to the controller. This
    // needs add_button to leave its ButtonMessage on the button object itself.
    auto* message = close.get<widgets::ButtonMessage>();
    message->set_target(&controller);
    message->set_method("operate_escape");
}

}  // namespace

// The page is built only when the template runs, so the controller is held as a ref and tested
// then; if the test fails, the page stays empty.
engine::Template help_page(engine::GameObject& controller) {
    engine::ObjectRef target = controller.ref();
    return {"help_scroll_obj", [target](engine::GameObject& page) {
                if (target) build_help_page(page, *target);
            }};
}

ListScene build_list_objects(engine::Engine& engine) {
    // Comes first because texts are looked up while widgets are built: place_search_bar asks
    // LocalizationManager::live() for its hint and uses the built-in Korean text when there is no
    // manager.
    localization_scene::place_manager(engine);
    ListScene scene;
    engine::GameObject& controller = engine.create_object(SceneManager_list::kObjectName);
    scene.detail_funcs = &controller.add<DetailFuncs_list>();
    // Fields first: the controller's create hook reads them once the build is done.
    SceneManager_list& list = controller.add<SceneManager_list>();
    scene.scene_manager = &list;
    engine::GameObject& downloader = engine.create_object(DownLoadManager::kObjectName);
    scene.download_manager = &downloader.add<DownLoadManager>();
    list.downloadManager = *scene.download_manager;

    engine::GameObject& root = widgets::make_ui_root(engine, kUiRootName);
    add_sprite(root, "background", "rect", kFullSize, kFullSize, kBackground, 0);
    // Built ahead of the title bar, whose menu button needs the popup object as its target.
    const popup_templates::MenuObjects menu = popup_templates::place_menu(root);
    list.menu_popup = menu.menu_popup->ref();
    list.option_popup = menu.option_popup->ref();

    add_title_bar(root, controller, *menu.menu_popup, list);
    // The returned manager is not kept: no field of SceneManager_list is given the ticker here,
    // and the same holds for the search bar below.
    advert_list_parts::place_news_ticker(root);
    const advert_list_parts::Preview preview = advert_list_parts::place_preview(root);
    list.texture_thumb1 = preview.texture_thumb1;
    list.texture_thumb2 = preview.texture_thumb2;
    list.pic_marks = preview.pic_marks;
    add_delete_controls(root, controller, list);
    advert_list_parts::place_search_bar(root, kSearchRowY);
    add_tabs(root, controller, list);
    scene.view = &add_list(root, controller, list);
    list.searched_mark = advert_list_parts::place_searched_mark(root).ref();
    list.level_selector_obj = advert_list_parts::place_level_selector(root).object().ref();

    // Each popup is made from its template under the root, named after the template, and its
    // manager component goes into the controller's field. One instance serves the whole scene.
    const engine::Template loading = popup_templates::loading_popup();
    list.loadingPopup_obj =
        ObjectHelper::create_obj(loading, &root, loading.name).get<Loading_popupObj>();
    const engine::Template one = popup_templates::one_button_popup();
    list.OneBtn_popupObj =
        ObjectHelper::create_obj(one, &root, one.name).get<OneBtn_popupManager>();
    const engine::Template two = popup_templates::two_button_popup();
    list.twoBtn_popupObj =
        ObjectHelper::create_obj(two, &root, two.name).get<TwoBtn_popupManager>();
    const engine::Template download = popup_templates::download_popup();
    list.download_popupObj =
        ObjectHelper::create_obj(download, &root, download.name).get<Download_popupManager>();
    // The download popup's X button sends to the controller, which has to provide
    // onClick_cancel_download.
    list.download_popupObj->set_btnX_event(&controller, "onClick_cancel_download");
    // Both components on the controller share the same two popup objects, so text or handlers set
    // through one are also seen through the other.
    scene.detail_funcs->oneBtn_popup = list.OneBtn_popupObj;
    scene.detail_funcs->twoBtn_popup = list.twoBtn_popupObj;

    list.help_scroll_obj_prefab = help_page(controller);
    // Wraps a second two-button popup in a holder object, separate from the shared one above. The
    // template is captured by value because the lambda outlives this function's local variable.
    list.endPopup_prefab = {"endPopup", [two](engine::GameObject& holder) {
                                ObjectHelper::create_obj(two, &holder, two.name);
                            }};
    list.uiroot2_camera = root.ref();
    // The struct's pointers do not own anything: they point to components on the engine's objects
    // and are valid only while those objects exist.
    return scene;
}

// Drops the returned ListScene, giving register_scene a builder that returns nothing; code that
// wants the pointers calls build_list_objects itself.
void build_list_scene(engine::Engine& engine) {
    build_list_objects(engine);
}

// Runs the entry_scenes builder of the same name first, then adds the level buttons under the root
// it made.
void build_advert_entry(engine::Engine& engine) {
    entry_scenes::build_advert_entry(engine);
    engine::GameObject* root = engine.find(kUiRootName);
    // The lookup goes by the name "UI Root"; if the entry scene has no such object, it is left as
    // built, without level buttons.
    if (root == nullptr) return;
    engine::GameObject& levels = add_child(*root, "level_buttons", 0, kEntryLevelsY);
    // The holder is both parent and target of the buttons, so it needs the manager that receives
    // their onClick_level calls. Its rootObj, label_news and btn_blocker are not set here, unlike
    // in the overlay of the list scene.
    levels.add<LevelSelector_manager>();
    advert_list_parts::place_level_buttons(levels, levels, kEntryLevelTopY, kEntryLevelGap);
}

// Registers builders only; no object is made in this function. The unqualified build_advert_entry
// is the wrapper above, so the entry scene gets its level buttons.
void register_list_scenes(engine::Engine& engine) {
    engine.register_scene(scene_names::kAdvertList, build_list_scene);
    engine.register_scene(scene_names::kAdvertEntry, build_advert_entry);
}

}  // namespace advert_scenes
