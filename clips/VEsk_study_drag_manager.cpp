/*
 * Watches the pointer frame by frame and turns a press and its release into one step sideways. The
 * press position waits in pressed_at_ until a release uses it up, and is_swipe then judges the
 * pair. A swipe goes either to the word-note screen, as a message, or to content_ui_updator, not
 * to both. The word-note screen is looked up by name at each swipe, so it need not report opening
 * or closing.
 */
#include "clips/VEsk_study_drag_manager.h"

#include <cmath>

#include "clips/vesk_ContentManager.h"
#include "clips/vesk_Content_UI_updator.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

void VEsk_study_drag_manager::on_start() {
    // Started before the guide checks, because both of them can return early and swipes must be
    // watched either way.
    start_routine(IEnum_check_drag());
    if (ObjectHelper::get_setting_bool(kGuidePref, false)) return;
    if (drag_guide_obj_prefab.empty()) {
        base::log_debug("swipe guide: this scene has none yet");
        return;
    }
    ObjectHelper::save_setting_bool(kGuidePref, true);
    ObjectHelper::create_obj(drag_guide_obj_prefab, guide_obj_root.get(),
                             drag_guide_obj_prefab.name);
}

engine::Routine VEsk_study_drag_manager::IEnum_check_drag() {
    for (;;) {
        const engine::Input& input = engine().input();
        if (input.pointer_down()) pressed_at_ = input.pointer_position();
        if (input.pointer_up()) released_at(input.pointer_position());
        co_await engine::next_frame();
    }
}

bool VEsk_study_drag_manager::is_swipe(engine::Vec2 from, engine::Vec2 to, double screen_width) {
    // With a width of 1080, 108 across and 108 down is a swipe (1080 >= 1080), 107 across is not
    // (1070), and 200 across with 201 down fails on direction.
    const double dx = std::abs(static_cast<double>(to.x) - from.x);
    const double dy = std::abs(static_cast<double>(to.y) - from.y);
    // dx x 10 >= width: exactly a tenth counts, whatever the width's rounding.
    return dx >= dy && dx * kSwipeWidthDivisor >= screen_width;
}

void VEsk_study_drag_manager::released_at(engine::Vec2 position) {
    if (!pressed_at_) return;  // pressed before this screen began
    const engine::Vec2 from = *pressed_at_;
    // Cleared before the swipe test, so a drag that is too short leaves no start point for a later
    // release.
    pressed_at_.reset();
    if (!is_swipe(from, position, engine().screen().width())) return;
    const bool to_the_right = position.x > from.x;
    base::log_debug(to_the_right ? "go left" : "go right");
    // The open word-note screen takes the swipe even if no card shows, so the tabs behind it stay
    // put.
    if (is_wordNote_showing()) {
        show_next_word(!to_the_right);
        return;
    }
    if (!content_ui_updator) return;
    if (to_the_right)
        content_ui_updator->drag_to_left();
    else
        content_ui_updator->drag_to_right();
}

engine::GameObject* VEsk_study_drag_manager::word_note_screen() const {
    if (engine::GameObject* screen = engine().find(kWordNoteScreenName)) return screen;
    // The player names the screen's instance after its template.
    engine::GameObject* holder = engine().find(vesk_ContentManager::kObjectName);
    const auto* cm = holder != nullptr ? holder->get<vesk_ContentManager>() : nullptr;
    if (cm == nullptr || cm->prefab_UI_Root_WordNote.empty()) return nullptr;
    return engine().find(cm->prefab_UI_Root_WordNote.name);
}

bool VEsk_study_drag_manager::is_wordNote_showing() const {
    return word_note_screen() != nullptr;
}

void VEsk_study_drag_manager::show_next_word(bool is_right) {
    engine::GameObject* screen = word_note_screen();
    engine::GameObject* card = engine().find(kWordNoteCardName);
    if (screen == nullptr || card == nullptr) return;
    engine::GameObject* root = card->find_descendant(kWordNoteCardRoot);
    if (root == nullptr || !root->active_self()) return;
    screen->send_message(is_right ? kNextWordMessage : kPreviousWordMessage);
}
