/*
 * Keeps the bar running across the catalogue scenes: one endless routine watches the active scene
 * and restarts the news line, while the buttons open the search panel, a list or a mail. That
 * routine also ends the bar, by destroying its root once another scene is active. Since the bar
 * outlives scene loads, its buttons look up the scene's objects by name at each press instead of
 * keeping pointers that a load would invalidate.
 */
#include "clips/vesk_downPart_manager.h"

#include "clips/SceneManager_vesk_main.h"
#include "clips/SubFuncs_vesk_main.h"
#include "core/ObjectHelper.h"
#include "core/TweenShortcuts.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/Label.h"

namespace {

constexpr const char* kControllerName = "0_SceneManager";
constexpr const char* kFrontMostName = "uiroot_frontMost";
constexpr const char* kOutsideControllerName = "SceneManager_vesk_main (outside)";

// Read at each call, so the mail subject follows the current language, while the news text keeps
// the one found in on_start().
bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

}  // namespace

vesk_downPart_manager::vesk_downPart_manager() {
    // Buttons find their operation by these strings, so each must match the name used in the
    // scene, including the spelling "onClcik_mailTo".
    expose("onClick_search", &vesk_downPart_manager::onClick_search);
    expose("onClick_like", &vesk_downPart_manager::onClick_like);
    expose("onClick_history", &vesk_downPart_manager::onClick_history);
    expose("onClcik_mailTo", &vesk_downPart_manager::onClcik_mailTo);
}

void vesk_downPart_manager::on_start() {
    if (english() && news_label_obj)
        if (auto* label = news_label_obj->get<widgets::Label>()) label->set_text(kEnglishNews);
    start_routine(IEnum_run());
}

engine::Routine vesk_downPart_manager::IEnum_run() {
    for (;;) {
        co_await engine::next_frame();
        co_await engine::next_frame();
        const std::string& scene = engine().active_scene_name();
        if (scene != kMainScene && scene != kListScene) {
            // The bar goes with this root, so no member may be touched afterwards; the routine
            // returns at once.
            if (most_parent_obj) engine().destroy_immediate(*most_parent_obj);
            co_return;
        }
        // No running tween means the line has not started or has finished its crossing. It then
        // jumps back to 720 and travels 4008 units in 40 s, about 100 a second.
        if (news_label_obj && tween::running_count(*news_label_obj) == 0) {
            ObjectHelper::set_local_x(*news_label_obj, kNewsStartX);
            TweenShortcuts::Move_local_x(*news_label_obj, kNewsEndX, kNewsSeconds,
                                         TweenShortcuts::EaseKind::linear);
        }
    }
}

engine::GameObject* vesk_downPart_manager::search_parent() const {
    engine::GameObject* front = nullptr;
    // The controller's own reference is preferred; the lookup by name serves when the controller,
    // its component or that reference is missing. A gap further down the chain gives null, which
    // onClick_search() reports.
    if (engine::GameObject* controller = engine().find(kControllerName))
        if (auto* main = controller->get<SceneManager_vesk_main>())
            front = main->uiroot_frontMost.get();
    if (front == nullptr) front = engine().find(kFrontMostName);
    engine::GameObject* camera =
        front != nullptr ? ObjectHelper::get_onlyOne_childObj(*front, "Camera") : nullptr;
    return camera != nullptr ? ObjectHelper::get_onlyOne_childObj(*camera, "root") : nullptr;
}

void vesk_downPart_manager::onClick_search() {
    engine::GameObject* parent = search_parent();
    if (parent == nullptr || search_obj_prefab.empty()) {
        base::log_error("search: the scene has no front-most root for the search panel");
        return;
    }
    ObjectHelper::create_obj(search_obj_prefab, parent, search_obj_prefab.name);
}

void vesk_downPart_manager::open_list(bool favourites) {
    const std::string& scene = engine().active_scene_name();
    if (scene == kMainScene) {
        engine::GameObject* controller = engine().find(kControllerName);
        auto* main = controller != nullptr ? controller->get<SceneManager_vesk_main>() : nullptr;
        if (main == nullptr) return;
        favourites ? main->onClick_goto_like(false) : main->onClick_goto_history(false);
        return;
    }
    // A companion of no scene: it saves no scroll position of the catalogue.
    engine::GameObject& outside = engine().create_object(kOutsideControllerName);
    // SubFuncs_vesk_main is a component and needs an object to live on, so one is made for this
    // single call and destroyed after it.
    auto& funcs = outside.add<SubFuncs_vesk_main>();
    favourites ? funcs.operate_goto_likeList(nullptr) : funcs.operate_goto_history(nullptr);
    engine().destroy(outside);
}

void vesk_downPart_manager::onClick_like() {
    open_list(true);
}

void vesk_downPart_manager::onClick_history() {
    open_list(false);
}

std::string vesk_downPart_manager::mail_link() {
    const std::string address = base::settings().get_string(kContactSetting);
    if (address.empty()) return {};
    // Modes other than ENG, Japanese included, get the Korean subject.
    return services::mailto_link(address, english() ? kMailSubjectEnglish : kMailSubjectKorean);
}

void vesk_downPart_manager::onClcik_mailTo() {
    engine().release_unreferenced_assets();
    engine().local<services::UrlOpener>().open(mail_link(), "the mail to the makers");
}
