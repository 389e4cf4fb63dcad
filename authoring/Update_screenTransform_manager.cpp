/*
 * Turns a tap into a stored screen placement: the click handler reads the screen and the studied
 * record, a coroutine locks the button and posts the form, and a success is copied into the
 * records in memory before a scene loads. The clip and advert paths follow the same course with
 * their own forms, scripts and scenes, and both keep their request in www_. The coroutines own
 * copies of the codes and texts and hold the button by reference, looking it up again after each
 * wait because it may be gone by then.
 */
#include "authoring/Update_screenTransform_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "clips/vesk_ListDataSet.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/codec/Decimal.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/MessageTarget.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr std::string_view kAdvertScriptPath = "update_screen_transform.php";

// Does nothing for a button without a box collider, as the label helpers do for one without a
// label, so a partly built button still sends its update.
void set_collider(engine::GameObject& button, bool on) {
    if (auto* collider = button.get<widgets::BoxCollider>()) collider->set_enabled(on);
}

void set_label(engine::GameObject& button, std::string_view text) {
    if (engine::GameObject* child = button.find_child("Label"))
        if (auto* label = child->get<widgets::Label>()) label->set_text(std::string(text));
}

void set_label_color(engine::GameObject& button, widgets::Color color) {
    if (engine::GameObject* child = button.find_child("Label"))
        if (auto* label = child->get<widgets::Label>()) label->set_color(color);
}

// Null when the child or its sprite is missing; callers test it before touching the colour.
widgets::Sprite* background_of(engine::GameObject& button) {
    engine::GameObject* child = button.find_child("Background");
    return child != nullptr ? child->get<widgets::Sprite>() : nullptr;
}

}  // namespace

Update_screenTransform_manager::Update_screenTransform_manager() {
    expose("onClick_update_transform", &Update_screenTransform_manager::clip_button);
    expose("onClick_update_transform_pelto", &Update_screenTransform_manager::advert_button);
}

// The exposed operations take no argument, so the tapped button comes from the message sender; a
// call with no sender does nothing.
void Update_screenTransform_manager::clip_button() {
    if (engine::GameObject* button = widgets::message_sender()) onClick_update_transform(*button);
}

void Update_screenTransform_manager::advert_button() {
    if (engine::GameObject* button = widgets::message_sender())
        onClick_update_transform_pelto(*button);
}

// ---- series ---------------------------------------------------------------------------------

std::string Update_screenTransform_manager::get_filename_withouth_numberIndex(
    std::string_view name) {
    // Cuts at the first "(" and only when the first ")" is the last character. "drama(2)" has ")"
    // at 7 of 8 characters and "(" at 5, giving "drama"; "a(1)(2)" has its first ")" at 3 of 7 and
    // stays whole; "(3)" gives an empty base. What stands between the brackets is not checked, so
    // "drama(x)" also gives "drama".
    const std::size_t close = name.find(')');
    const std::size_t open = name.find('(');
    if (close != std::string_view::npos && close == name.size() - 1 &&
        open != std::string_view::npos)
        return std::string(name.substr(0, open));
    return std::string(name);
}

// A code without an index is its own base, so a record coded "drama" is gathered along with
// "drama(1)" and "drama(2)". A null list gives no codes, and null records are passed over.
std::vector<std::string> Update_screenTransform_manager::get_filenames_inSame_series(
    const vesk_Statics::ListDataSets& records, const std::string& base) {
    std::vector<std::string> codes;
    if (!records) return codes;
    for (const auto& record : *records)
        if (record && get_filename_withouth_numberIndex(record->common_fileName) == base)
            codes.push_back(record->common_fileName);
    return codes;
}

std::vector<std::string> Update_screenTransform_manager::codes_to_update(
    const vesk_Statics::ListDataSets& records, const std::string& file_code) {
    // The base is taken from the trimmed code because a blank after ")" would hide the index; the
    // code itself is returned untrimmed when the clip goes alone, so that it still equals the
    // record's own.
    const std::string trimmed(base::trim(file_code));
    const std::string base = get_filename_withouth_numberIndex(trimmed);
    // An empty base would join every clip coded "(n)" and every record without a code.
    if (base == trimmed || base.empty()) return {file_code};
    std::vector<std::string> codes = get_filenames_inSame_series(records, base);
    // No match, or no list at all, still leaves the studied clip to send, so the result is never
    // empty.
    if (codes.empty()) codes.push_back(file_code);
    return codes;
}

// ---- texts and forms --------------------------------------------------------------------------

std::string Update_screenTransform_manager::clip_transform_text(float x, float y, int width,
                                                                int height) {
    // The position is written as floats and the texture size as whole numbers: 12.5, -3.25, 640
    // and 360 give "12.5/-3.25/640/360".
    return fmt::format("{}/{}/{}/{}", codec::format_general_float(x),
                       codec::format_general_float(y), width, height);
}

std::string Update_screenTransform_manager::advert_transform_text(float x, float y, float scale_x,
                                                                  float scale_z) {
    return fmt::format("{}/{}/{}/{}", codec::format_general_float(x),
                       codec::format_general_float(y), codec::format_general_float(scale_x),
                       codec::format_general_float(scale_z));
}

std::string Update_screenTransform_manager::clip_script() {
    // English mode is decided first, so the test-server switch counts only in the other modes.
    if (vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG)
        return vesk_Statics::url_update_screen_transform_eng();
    return vesk_Statics::is_using_testServer ? vesk_Statics::url_update_screen_transform_bluehost()
                                             : vesk_Statics::url_update_screen_transform();
}

std::string Update_screenTransform_manager::advert_script() {
    // Beside the advert list script the app reads in this mode.
    const std::string list = Pelto_Statics::advert_url(Pelto_Statics::url_get_allList(),
                                                       Pelto_Statics::url_get_allList_test());
    // Everything up to and including the last slash is kept and the file name replaced:
    // "a/b/list.php" becomes "a/b/update_screen_transform.php". Without a slash, rfind gives npos,
    // adding 1 wraps to 0, and the bare script name is left.
    return list.substr(0, list.rfind('/') + 1) + std::string(kAdvertScriptPath);
}

std::vector<http::FormField> Update_screenTransform_manager::clip_form(
    const std::vector<std::string>& codes, const std::string& transform) const {
    // The codes go out as one repeated field; the "[]" in its name is how PHP gathers repeats into
    // an array. One transform then serves them all.
    std::vector<http::FormField> form;
    for (const std::string& code : codes)
        form.push_back({"filenames[]", code});
    form.push_back({"transform", transform});
    form.push_back({"pw", vesk_Statics::url_pw()});
    // Read anew for each form, so a token put in place while the tool is open is used by the next
    // tap. With no token the field is still sent, empty.
    form.push_back({std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())});
    return form;
}

std::vector<http::FormField> Update_screenTransform_manager::advert_form(
    const std::string& content_key, const std::string& transform) const {
    return {{"filename", content_key},
            {"transform", transform},
            {"pw", vesk_Statics::url_pw()},
            {std::string(ToolAdminToken::kField), ToolAdminToken::read(engine())}};
}

// ---- clip update ------------------------------------------------------------------------------

void Update_screenTransform_manager::onClick_update_transform(engine::GameObject& button) {
    const auto record = vesk_Statics::toStudy_listDataSet;
    widgets::Texture* screen = clip_screen.get();
    // Both the record and the screen are needed before anything changes, so a refused tap leaves
    // the button as it was.
    if (!record || screen == nullptr) {
        base::log_warning("no clip screen to store: no clip is studied or the scene has no screen");
        return;
    }
    const std::vector<std::string> codes =
        codes_to_update(vesk_Statics::total_listDataSet, record->common_fileName);
    base::log_info("현재 영상: " + std::string(base::trim(record->common_fileName)));
    base::log_info(fmt::format("같은 영상 크기: {}", codes.size()));
    // The placement is read at the tap and passed on as finished text, so moving the screen while
    // the request runs does not alter what is stored.
    const engine::Vec3 at = screen->object().local_position();
    start_routine(IEnum_update_clip(
        button.ref(), codes, clip_transform_text(at.x, at.y, screen->width(), screen->height())));
}

engine::Routine Update_screenTransform_manager::IEnum_update_clip(engine::ObjectRef button,
                                                                  std::vector<std::string> codes,
                                                                  std::string transform) {
    // Keeps the background's colour for the failure branch; white stands in only when there is no
    // background sprite at this point.
    widgets::Color face_before = widgets::Color::white();
    if (engine::GameObject* b = button.get()) {
        set_collider(*b, false);
        set_label(*b, kClipUpdating);
        set_label_color(*b, kUpdatingColor);
        if (widgets::Sprite* face = background_of(*b)) {
            face_before = face->color();
            face->set_color(kGrey);
        }
    }
    const std::vector<http::FormField> form = clip_form(codes, transform);
    // Gives the locked, grey button a frame to be drawn before the request starts.
    co_await engine::next_frame();

    www_ = http::client(engine()).post_form(clip_script(), form);
    co_await http::wait(www_);
    // The outcome goes into a local before the coroutine gives up another frame, so the branch
    // below does not depend on www_ any more.
    const bool stored = www_.is_success();
    // Status 0 carries no reply to print, so the request's error text is logged in its place.
    base::log_info(fmt::format(
        "screen transform of {} clip(s), {}: {}", codes.size(), transform,
        www_.status() == 0 ? www_.error() : fmt::format("{} {}", www_.status(), www_.body())));
    co_await engine::next_frame();
    if (stored) {
        // Matches the exact codes that were sent, so the records in memory change for the same
        // clips as the form named.
        if (vesk_Statics::total_listDataSet)
            for (const auto& record : *vesk_Statics::total_listDataSet)
                if (record &&
                    std::find(codes.begin(), codes.end(), record->common_fileName) != codes.end())
                    record->transform = transform;
        // Written separately because the studied record need not be one of the objects in the full
        // list.
        if (vesk_Statics::toStudy_listDataSet)
            vesk_Statics::toStudy_listDataSet->transform = transform;
        // The button is left grey and locked here: loading the scene replaces it.
        reload_after_clip_update();
        co_return;
    }
    base::log_warning("the clip's screen transform was not stored; the button is back for a retry");
    // Undoes the lock for a retry. The label keeps the failure text and colour until the next tap
    // sets them again, and the collider comes back last, once the button's look is settled.
    if (engine::GameObject* b = button.get()) {
        set_label(*b, kFailed);
        set_label_color(*b, kFailedColor);
        if (widgets::Sprite* face = background_of(*b)) face->set_color(face_before);
        set_collider(*b, true);
    }
}

void Update_screenTransform_manager::reload_after_clip_update() const {
    engine().release_unreferenced_assets();
    // Maker mode returns to the clip presenter and otherwise to the clip study, whichever scene
    // the tap came from.
    engine().load_scene(vesk_Statics::is_youtube_maker_mode ? kClipPresenterScene
                                                            : kClipStudyScene);
}

// ---- advert update ----------------------------------------------------------------------------

void Update_screenTransform_manager::onClick_update_transform_pelto(engine::GameObject& button) {
    const Pelto_Statics::Record record = Pelto_Statics::target_listDataSet;
    // The advert screen is found by its object name at each tap, unlike the clip screen, which is
    // a reference set in the scene.
    engine::GameObject* screen = engine().find(kAdvertScreenName);
    if (!record || screen == nullptr) {
        base::log_warning("no advert screen to store: no advert is studied or there is no screen");
        return;
    }
    const engine::Vec3 at = screen->local_position();
    const engine::Vec3 scale = screen->local_scale();
    // The fourth value is the scale's z, not its y; whoever reads the text back must apply it to
    // the same axis.
    start_routine(IEnum_update_advert(button.ref(), record->common_fileName,
                                      advert_transform_text(at.x, at.y, scale.x, scale.z)));
}

// Changes only the label and the collider, so there is no colour to save or restore as on the clip
// path.
engine::Routine Update_screenTransform_manager::IEnum_update_advert(engine::ObjectRef button,
                                                                    std::string content_key,
                                                                    std::string transform) {
    if (engine::GameObject* b = button.get()) {
        set_label(*b, kAdvertUpdating);
        set_collider(*b, false);
    }
    co_await engine::next_frame();
    base::log_info("screen transform of the advert " + content_key);
    www_ = http::client(engine()).post_form(advert_script(), advert_form(content_key, transform));
    co_await http::wait(www_);
    if (www_.is_success()) {
        if (engine::GameObject* b = button.get()) set_label(*b, kSucceeded);
        // The shared transform is set on every success, but the record only if it is still the
        // advert that was sent, since another may have become the studied one during the wait.
        Pelto_Statics::transform_screen = transform;
        if (Pelto_Statics::target_listDataSet &&
            Pelto_Statics::target_listDataSet->common_fileName == content_key)
            Pelto_Statics::target_listDataSet->transform = transform;
        // Leaves the success text up for two seconds, with the collider still off, before the
        // active scene is loaded again.
        co_await engine::wait_seconds(kReloadAfterSeconds);
        engine().release_unreferenced_assets();
        engine().load_scene(engine().active_scene_name());
        co_return;
    }
    base::log_warning(
        fmt::format("the advert's screen transform was not stored: {}",
                    www_.status() == 0 ? www_.error() : std::to_string(www_.status())));
    // The advert stays studied and its record unchanged, so the next tap reads the screen afresh
    // and sends a new form.
    if (engine::GameObject* b = button.get()) {
        set_collider(*b, true);
        set_label(*b, kFailed);
    }
}
