/*
 * Registers a scene builder that places the advert list's header objects in the engine and stores
 * pointers to them in the caller's AdvertListHeader. Each run makes the controller object first,
 * then the backdrop, title bar and header parts under one UI root, and last the two popups. One
 * saved-level check decides both whether the selector shows and the shared flag that reports it.
 * The registered callback keeps a reference to the caller's struct, which must therefore outlive
 * the registration.
 */
#include "tests/support/AdvertListHeader.h"

#include "adverts/DetailFuncs_list.h"
#include "adverts/LevelSelector.h"
#include "adverts/LevelSelector_manager.h"
#include "adverts/NewsObj_manager.h"
#include "adverts/SearchObj_manager.h"
#include "core/Loading_popupObj.h"
#include "core/ObjectHelper.h"
#include "core/OneBtn_popupManager.h"
#include "core/SceneNames.h"
#include "core/scenes/LoadingPopup.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/OneButtonPopups.h"
#include "core/scenes/PopupLook.h"
#include "platform/widgets/UiRoot.h"

namespace testkit {
namespace {

constexpr widgets::Color kBackground = widgets::Color::from_bytes(244, 246, 250);
constexpr widgets::Color kTitleInk = widgets::Color::from_bytes(33, 37, 41);
constexpr float kTitleBarY = 600.0f;
constexpr int kTitleBarHeight = 80;
constexpr int kTitleFontSize = 34;
constexpr int kFullSize = 4000;

void build(engine::Engine& engine, AdvertListHeader& parts) {
    localization_scene::place_manager(engine);
    // The new count is worked out before the reset below wipes the struct, then put back, so
    // pointers from an earlier build are dropped while a second build still turns 1 into 2.
    const int builds = parts.builds + 1;
    parts = AdvertListHeader();
    parts.builds = builds;
    engine::GameObject& controller = engine.create_object("0_SceneManager");
    parts.detailFuncs = &controller.add<DetailFuncs_list>();

    engine::GameObject& root = widgets::make_ui_root(engine, "UI Root");
    popup_look::add_sprite(root, "background", "rect", kFullSize, kFullSize, kBackground, 0);
    engine::GameObject& bar =
        popup_look::add_sprite(root, "title_bar", "rect", kFullSize, kTitleBarHeight,
                               widgets::Color::white(), 1, 0, kTitleBarY)
            .object();
    popup_look::add_label(bar, "Label_title", kAdvertListTitle, 600, kTitleFontSize, kTitleInk, 2);

    parts.ticker = &advert_list_parts::place_news_ticker(root);
    parts.preview = advert_list_parts::place_preview(root);
    parts.search = &advert_list_parts::place_search_bar(root);
    parts.searched_mark = advert_list_parts::place_searched_mark(root).ref();
    parts.level_selector = &advert_list_parts::place_level_selector(root);
    // The selector object and the static flag must agree: with a saved level, the object is
    // inactive and the flag is false.
    const bool saved = LevelSelector().do_we_have_saved_level();
    parts.level_selector->rootObj->set_active(!saved);
    Pelto_Statics::is_showing_selector = !saved;

    const engine::Template loading = popup_templates::loading_popup();
    parts.loading = ObjectHelper::create_obj(loading, &root, loading.name).get<Loading_popupObj>();
    const engine::Template one = popup_templates::one_button_popup();
    parts.oneBtn_popup = ObjectHelper::create_obj(one, &root, one.name).get<OneBtn_popupManager>();
    // The controller shares the popup recorded in parts, so this has to follow the popup's
    // creation.
    parts.detailFuncs->oneBtn_popup = parts.oneBtn_popup;
}

}  // namespace

void register_advert_list_header(engine::Engine& engine, AdvertListHeader& parts) {
    engine.register_scene(scene_names::kAdvertList,
                          [&parts](engine::Engine& e) { build(e, parts); });
}

}  // namespace testkit
