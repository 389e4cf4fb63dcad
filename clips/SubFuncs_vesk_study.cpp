/*
 * Applies per-clip and per-platform state to the study screen and drives the delayed start of one
 * section. The static helpers act at once on the widgets they are given, and the heart functions
 * take the clip from vesk_Statics::toStudy_listDataSet. The two routines run over many frames and
 * hold the player through a Ref, which they test again after their longer waits. The section start
 * launches the flag's timer as a separate routine, so that time runs while the video is still
 * being prepared.
 */
#include "clips/SubFuncs_vesk_study.h"

#include <fmt/format.h>

#include "clips/universe_vdo_time_manager.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_Like_manager.h"
#include "clips/vesk_ListDataSet.h"
#include "core/GET_CURRENT_OS.h"
#include "core/ObjectHelper.h"
#include "core/String_works.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"
#include "platform/codec/Decimal.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Sprite.h"

namespace {

constexpr std::size_t kTransformFields = 4;
// The section start looks for the started video every second frame.
constexpr int kPreparedPollFrames = 2;

// Gives nothing for text that is no 32-bit integer and for "0" or "-5", so the texture is not
// given an empty or negative size.
std::optional<int> parse_size(std::string_view text) {
    const auto value = base::parse_int32(base::trim(text));
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

}  // namespace

void SubFuncs_vesk_study::resize_movieScreen(widgets::Texture& screenObj,
                                             std::string_view transform_str) {
    if (transform_str.empty()) return;
    const auto fields = String_works::get_divided_strs(transform_str, "/");
    // The reads of fields 0 to 3 below rely on this count.
    if (!fields || fields->size() < kTransformFields) {
        base::log_warning(kResizeError);
        return;
    }
    const auto x = codec::parse_decimal_float((*fields)[0]);
    const auto y = codec::parse_decimal_float((*fields)[1]);
    const auto w = parse_size((*fields)[2]);
    const auto h = parse_size((*fields)[3]);
    // All four values are read before the first is applied, so a bad last field cannot leave the
    // screen moved but not resized. "10.5/-20/640/360" moves it to x 10.5, y -20 and sizes it 640
    // by 360; "10/20/0/360" only logs.
    if (!x || !y || !w || !h) {
        base::log_warning(kResizeError);
        return;
    }
    ObjectHelper::set_local_x(screenObj.object(), *x);
    ObjectHelper::set_local_y(screenObj.object(), *y);
    screenObj.set_size(*w, *h);
}

void SubFuncs_vesk_study::set_ui_according_to_OS(engine::GameObject* btn_android,
                                                 engine::GameObject* btn_ios,
                                                 engine::GameObject* backBtn) {
    const bool android = GET_CURRENT_OS::is_this_android();
    if (btn_android != nullptr) btn_android->set_active(android);
    if (btn_ios != nullptr) btn_ios->set_active(!android);
    if (backBtn != nullptr) backBtn->set_active(!android);
}

void SubFuncs_vesk_study::operate_load_like_this(engine::GameObject& btn_like) {
    const auto& record = vesk_Statics::toStudy_listDataSet;
    // Without a record the favourites are not asked, and the heart is drawn as an outline.
    setBtn_heart_onOff(record && vesk_Like_manager::is_like_this(record->common_fileName),
                       btn_like);
}

void SubFuncs_vesk_study::setBtn_heart_onOff(bool is_like, engine::GameObject& btn_like) {
    engine::GameObject* icon = btn_like.find_child(kHeartIconName);
    // The button's own sprite serves only when the child is missing; a child without a sprite
    // leads to the warning, not to this fallback.
    auto* sprite = icon != nullptr ? icon->get<widgets::Sprite>() : btn_like.get<widgets::Sprite>();
    if (sprite == nullptr) {
        base::log_warning(fmt::format("favourite button {} shows no heart", btn_like.name()));
        return;
    }
    sprite->set_sprite_name(is_like ? kHeartOnSprite : kHeartOffSprite);
    const int size = is_like ? kHeartOnSize : kHeartOffSize;
    sprite->set_size(size, size);
}

void SubFuncs_vesk_study::operate_click_like_this(engine::GameObject& btn_like,
                                                  vesk_ContentManager& contentManager) {
    const auto& record = vesk_Statics::toStudy_listDataSet;
    if (!record) {
        base::log_warning("favourite: no clip is being studied");
        return;
    }
    // The result is the state after the toggle: true for added, false for taken out. Toast and
    // heart both follow it, so they agree.
    const bool added = vesk_Like_manager::toggle_like_this(record->common_fileName);
    if (added)
        contentManager.show_msg_add_like();
    else
        contentManager.show_msg_cancel_like();
    setBtn_heart_onOff(added, btn_like);
}

// A pushed sentence goes through OnClick_repeat, the section set by hand and the seek, with a
// frame between the steps. Today's clip skips OnClick_repeat and instead waits for the automatic
// repeat after setting the section.
engine::Routine SubFuncs_vesk_study::IEnum_operate_push_repeat(
    engine::Ref<vesk_ContentManager> contentManager, int target_repeat_section, bool is_showToday) {
    if (!contentManager) co_return;
    // Raised before the first wait, so it already holds while the video is prepared. The routine
    // started next lowers it after 18 game seconds, whether or not the section has started by
    // then.
    contentManager->is_comeFrom_pushSentence = true;
    start_routine(IEnum_changeBool_val(contentManager, kPushSentenceSeconds, false));
    co_await engine::next_frame();
    // There is no time limit: the loop ends when the video is prepared or the player is gone, and
    // the test after it tells the two apart.
    while (contentManager && !contentManager->is_movie_prepared)
        for (int i = 0; i < kPreparedPollFrames; ++i)
            co_await engine::next_frame();
    if (!contentManager) co_return;
    const int target = contentManager->clamp_section(target_repeat_section);
    // Without a section there is no entry of sectionDBs to seek to. The card stays, as it is
    // removed only at the end.
    if (target == vesk_ContentManager::kNoSection) {
        base::log_warning("section start: the clip has no sections");
        co_return;
    }
    // Indexes count from 0 and the log from 1: index 7 in a clip of 5 sections, kept to index 4,
    // is logged as section 8 of 5 kept to 5.
    if (target != target_repeat_section)
        base::log_warning(fmt::format("section start: section {} of {} kept to {}",
                                      target_repeat_section + 1, contentManager->section_count(),
                                      target + 1));
    if (!is_showToday) {
        contentManager->OnClick_repeat();
        co_await engine::next_frame();
    }
    contentManager->set_repeatSection_mannually(target);
    co_await engine::next_frame();
    if (is_showToday) {
        // A vanished player also ends this wait, which is why it is tested again right after.
        co_await engine::wait_until([&contentManager] {
            return !contentManager || contentManager->is_started_repeating_at_first;
        });
        if (!contentManager) co_return;
        // Written again so that the index is the target whatever the automatic first repeat left
        // in it.
        contentManager->repeat_section_index = target;
        co_await engine::next_frame();
    }
    universe_vdo_time_manager::set_vdo_time(
        *contentManager, (*contentManager->sectionDBs)[static_cast<std::size_t>(target)].timeA);
    // A clip may be started without the card in the scene, so a missing one is simply skipped.
    if (engine::GameObject* card = engine().find(kPushSentenceObject))
        engine().destroy_immediate(*card);
}

engine::Routine SubFuncs_vesk_study::IEnum_changeBool_val(
    engine::Ref<vesk_ContentManager> contentManager, double waitTime, bool targetVal) {
    co_await engine::wait_seconds(waitTime);
    if (contentManager) contentManager->is_comeFrom_pushSentence = targetVal;
}
