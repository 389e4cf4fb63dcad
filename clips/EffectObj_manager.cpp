/*
 * Turns each playback command into a toast: a command method dresses the icon, background and
 * label through setters that skip an unset reference, then hands over to `show_effect`. The
 * setters must run first, because `show_effect` lays the parts out from their current widths and
 * starts the fade from the icon's current alpha. What a command does not set, such as the
 * background width in the caption methods, keeps the value the object already has. `show_effect`
 * also starts the routine that ends the object.
 */
#include "clips/EffectObj_manager.h"

#include <fmt/format.h>

#include "core/vesk_Statics.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/TweenAlpha.h"

namespace {

// Room between the background's edge, the icon and the text.
constexpr int kInset = 28;

constexpr const char* kRewind = "appbar.control.rewind.variant";
constexpr const char* kFastForward = "appbar.control.fastforward.variant";
constexpr const char* kRefresh = "appbar.refresh";

// Targets count from 0 and the text from 1: target 2 gives "MOVE TO : 3".
std::string move_text(const char* lead, int section_target) {
    return fmt::format("{}{}", lead, section_target + 1);
}

}  // namespace

void EffectObj_manager::go_left(int /*section_now*/, int section_target) {
    set_icon(kRewind);
    set_bg_width(kMoveWidth);
    set_text(move_text("구간이동:  ", section_target), move_text("MOVE TO : ", section_target));
    show_effect();
}

void EffectObj_manager::go_right(int /*section_now*/, int section_target) {
    set_icon(kFastForward);
    set_bg_width(kMoveWidth);
    set_text(move_text("구간이동:  ", section_target), move_text("MOVE TO : ", section_target));
    show_effect();
}

void EffectObj_manager::show_pause() {
    set_icon("pause");
    set_bg_width(kPlayPauseWidth);
    set_text("일시정지", "PAUSE");
    show_effect();
}

void EffectObj_manager::show_play() {
    set_icon("playing");
    set_bg_width(kPlayPauseWidth);
    set_text("재생하기", "RESUME");
    show_effect();
}

// Only the icon size is set here; `arrange` reads the resulting icon width, so the text room
// shrinks or grows with it.
void EffectObj_manager::go_repeat() {
    set_icon(kRefresh);
    set_icon_size(kRepeatIconSize);
    set_text("구간반복 시작", "REPEATING : START");
    show_effect();
}

void EffectObj_manager::release_repeat() {
    set_icon(kRefresh);
    set_icon_size(kRepeatIconSize);
    set_icon_alpha(kDimmedAlpha);
    set_text("구간반복 종료", "REPEATING : END");
    show_effect();
}

void EffectObj_manager::show_no_left() {
    set_icon(kRewind);
    set_bg_width(kNoMoveWidth);
    set_icon_alpha(kDimmedAlpha);
    set_text("첫 번째 구간입니다.", "THE FIRST SECTION");
    show_effect();
}

void EffectObj_manager::show_no_right() {
    set_icon(kFastForward);
    set_bg_width(kNoMoveWidth);
    set_icon_alpha(kDimmedAlpha);
    set_text("마지막 구간입니다.", "THE LAST SECTION");
    show_effect();
}

void EffectObj_manager::cc_all() {
    set_icon("appbar.closedcaption");
    set_text("자막 전부보기", "FULL CAPTION");
    show_effect();
}

void EffectObj_manager::cc_half() {
    set_icon("appbar.closedcaption.half");
    set_text("자막 반만 보기", "HALF CAPTION");
    show_effect();
}

void EffectObj_manager::cc_off() {
    set_icon("appbar.closedcaption.off");
    set_text("자막 끄기", "CAPTION OFF");
    show_effect();
}

void EffectObj_manager::show_effect() {
    arrange();
    if (root) root->set_active(true);
    if (sprite_thumb) {
        if (auto* fade = sprite_thumb->object().get<widgets::TweenAlpha>()) {
            // Starting from the current alpha keeps a dimmed icon dimmed: after `release_repeat`
            // the fade begins at 0.3.
            fade->from = sprite_thumb->alpha();
            fade->play_forward_from_start();
        }
    }
    start_routine(IEnum_destroy_later());
}

void EffectObj_manager::set_icon(const std::string& sprite) {
    if (sprite_thumb) sprite_thumb->set_sprite_name(sprite);
}

void EffectObj_manager::set_icon_size(int size) {
    if (sprite_thumb) sprite_thumb->set_size(size, size);
}

void EffectObj_manager::set_icon_alpha(float alpha) {
    if (sprite_thumb) sprite_thumb->set_alpha(alpha);
}

void EffectObj_manager::set_bg_width(int width) {
    if (sprite_bg) sprite_bg->set_width(width);
}

void EffectObj_manager::set_text(const std::string& korean, const std::string& english) {
    if (!label_msg) return;
    label_msg->set_text(korean);
    // Korean is the text for every mode but ENG, where this second write replaces it.
    if (vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG) label_msg->set_text(english);
}

// Leaves the template's layout alone unless all three parts are set. Positions are centres
// measured from the background's middle. With a background of 472 and an icon of 100, left is
// -236, the icon sits at -158, the room is 472 - 100 - 84 = 288 and the text sits at 64, so it
// ends at 208, one inset before the edge at 236.
void EffectObj_manager::arrange() {
    if (!sprite_bg || !sprite_thumb || !label_msg) return;
    const float left = -sprite_bg->width() / 2.0f;
    const int icon = sprite_thumb->width();
    sprite_thumb->object().set_local_position({left + kInset + icon / 2.0f, 0.0f, 0.0f});
    const int room = sprite_bg->width() - icon - 3 * kInset;
    label_msg->set_width(room);
    label_msg->object().set_local_position({left + 2 * kInset + icon + room / 2.0f, 0.0f, 0.0f});
}

engine::Routine EffectObj_manager::IEnum_destroy_later() {
    co_await engine::wait_real_seconds(kShowSeconds);
    engine().destroy_immediate(object());
}
