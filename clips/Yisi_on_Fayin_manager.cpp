/*
 * Keeps the button's caption in step with the player's meaning state by polling. Starting resets
 * that state and launches an endless routine that waits before each check; without a player it is
 * not launched and the caption keeps its colour.
 */
#include "clips/Yisi_on_Fayin_manager.h"

#include "clips/vesk_ContentManager.h"
#include "platform/base/Log.h"
#include "platform/widgets/Label.h"

void Yisi_on_Fayin_manager::on_start() {
    if (!contentManager) {
        base::log_warning("meaning button colour: no clip player");
        return;
    }
    contentManager->yisi_on_screen_state = vesk_ContentManager::YISI_ON_SCREEN_STATE::NOSHOW_YISI;
    start_routine(IEnum_check_color());
}

engine::Routine Yisi_on_Fayin_manager::IEnum_check_color() {
    for (;;) {
        co_await engine::wait_seconds(kCheckSeconds);
        check_color();
    }
}

void Yisi_on_Fayin_manager::check_color() {
    if (!contentManager || !contentManager->btn_yisi_onFayin) return;
    engine::GameObject* child = contentManager->btn_yisi_onFayin->find_child("Label");
    auto* label = child != nullptr ? child->get<widgets::Label>() : nullptr;
    if (label == nullptr) return;
    // Red tells the two colours apart (1.0 shown, 0.506 hidden), so the label is recoloured only
    // when it disagrees with the state.
    const float red = label->color().r;
    if (contentManager->yisi_on_screen_state ==
        vesk_ContentManager::YISI_ON_SCREEN_STATE::SHOW_YISI) {
        if (red != 1.0f) label->set_color(kShownColor);
    } else if (red == 1.0f) {
        label->set_color(kHiddenColor);
    }
}
