/*
 * Keeps a two-state toggle in the preference store and brings the widgets into line with it by
 * polling. A click changes only the state and the stored text; the next poll applies it to the
 * overlay and the label colour.
 */
#include "adverts/Yisi_onFayinManager_pelto.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Subtree.h"

Yisi_onFayinManager_pelto::Yisi_onFayinManager_pelto() {
    expose("onClick_yisi_on_fayin", &Yisi_onFayinManager_pelto::onClick_yisi_on_fayin);
}

Yisi_onFayinManager_pelto::YISI_ON_FAYIN_STATE Yisi_onFayinManager_pelto::parse_state(
    std::string_view stored) {
    return stored == kDefaultText ? YISI_ON_FAYIN_STATE::DEFAULT_SENTENCE
                                  : YISI_ON_FAYIN_STATE::YISI_MODE;
}

void Yisi_onFayinManager_pelto::on_start() {
    // The state is loaded before the poll routine starts, so its first pass already shows the
    // saved choice.
    yisi_on_fayin_state = parse_state(engine().prefs().get_string(kPrefKey, kDefaultText));
    start_routine(IEnum_poll());
}

void Yisi_onFayinManager_pelto::onClick_yisi_on_fayin() {
    if (yisi_on_fayin_state == YISI_ON_FAYIN_STATE::YISI_MODE) {
        yisi_on_fayin_state = YISI_ON_FAYIN_STATE::DEFAULT_SENTENCE;
        engine().prefs().set_string(kPrefKey, kDefaultText);
    } else {
        yisi_on_fayin_state = YISI_ON_FAYIN_STATE::YISI_MODE;
        engine().prefs().set_string(kPrefKey, kYisiText);
    }
}

widgets::Label* Yisi_onFayinManager_pelto::button_label() const {
    return btn_yisi_onFayin ? engine::find_in_subtree<widgets::Label>(*btn_yisi_onFayin) : nullptr;
}

engine::Routine Yisi_onFayinManager_pelto::IEnum_poll() {
    for (;;) {
        poll();
        co_await engine::wait_seconds(kPollSeconds);
    }
}

void Yisi_onFayinManager_pelto::poll() {
    // Copies the meaning to the overlay's label only when the texts differ, sparing a rewrite on
    // every poll.
    if (label_fanyi_front && label_fanyi && label_fanyi_front->text() != label_fanyi->text())
        label_fanyi_front->set_text(label_fanyi->text());
    const bool tab_open = fayinTap && fayinTap->active_in_hierarchy();
    const bool yisi = yisi_on_fayin_state == YISI_ON_FAYIN_STATE::YISI_MODE;
    // The overlay needs both the mode and an open tab, whereas the button needs only the tab.
    if (shwoing_part_obj) ugm.set_onoff_obj_accordingly(*shwoing_part_obj, yisi && tab_open);
    if (btn_yisi_onFayin) ugm.set_onoff_obj_accordingly(*btn_yisi_onFayin, tab_open);
    widgets::Label* label = button_label();
    if (label == nullptr) return;
    const widgets::Color now = label->color();
    // The red channel tells which colour is showing: exactly 1.0 for on, 0.506 for off. Changing
    // kOnColor's red would break both tests.
    if (yisi && now.r != 1.0f)
        label->set_color(kOnColor);
    else if (!yisi && now.r == 1.0f)
        label->set_color(kOffColor);
}
