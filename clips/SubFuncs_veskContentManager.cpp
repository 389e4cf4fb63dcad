/*
 * Serves the clip player's controller: it finds the section for a play time, seeks, keeps player
 * and button in line with the play flag, and shows toasts, repeat marks and word notes. Nearly all
 * state lives in the vesk_ContentManager, which most methods are handed and the others fetch from
 * their own object. Section searches return an index or kNoSection, and callers must test for the
 * latter before indexing. Pausing only flips is_playing_vdo; a routine that runs each frame then
 * applies the flag to the video player and the button.
 */
#include "clips/SubFuncs_veskContentManager.h"

#include <cmath>

#include <fmt/format.h>

#include "clips/EffectObj_manager.h"
#include "clips/WordsNote_manager.h"
#include "clips/universe_vdo_time_manager.h"
#include "clips/vesk_ListDataSet.h"
#include "core/MSG_Obj_manager.h"
#include "core/ObjectHelper.h"
#include "core/TweenShortcuts.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/Clipboard.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kNoSection = vesk_ContentManager::kNoSection;
constexpr float kFullTurn = 360.0f;

using REPEAT = vesk_ContentManager::MOVIE_REPEAT_STATE;
using YISI = vesk_ContentManager::YISI_ON_SCREEN_STATE;

// One width serves both languages, so it has to suit the longer text. The pointers refer to string
// literals and need no owner.
struct MsgText {
    const char* korean;
    const char* english;
    int width;
};

MsgText msg_text(SubFuncs_veskContentManager::SHOW_MSG_TYPE type) {
    using T = SubFuncs_veskContentManager::SHOW_MSG_TYPE;
    switch (type) {
        case T::IS_LOADING:
            return {"유튜브 영상을 불러오고 있습니다.", "The video is being loaded.", 588};
        case T::ADD_LIKE:
            return {"현재 영상을 즐겨찾기에 추가하였습니다.", "Adds this to your Favorites list",
                    620};
        case T::CANCEL_LIKE:
            return {"현재 영상을 즐겨찾기에서 제거하였습니다.",
                    "Removes this from your Favorites list", 630};
    }
    // A type without a case above gives empty texts and width 0.
    return {"", "", 0};
}

double start_of(const Section_DBs& s) {
    return s.timeA;
}
double end_of(const Section_DBs& s) {
    return s.timeB;
}

}  // namespace

// ---- sections -------------------------------------------------------------------------------

int SubFuncs_veskContentManager::areWe_in_anySection(const Sections& sections, double t) {
    // Expects the sections in time order. A time inside a section gives its index, and a time
    // before the first start counts as section 0. A single section is the answer for every time,
    // even one outside it.
    const std::size_t n = sections.size();
    if (n == 0) return kNoSection;
    if (n == 1) return 0;
    if (t < start_of(sections[0])) return 0;
    // Both ends belong to a section, and the first match wins: with sections 1 to 3 and 3 to 5,
    // time 3 gives index 0.
    for (std::size_t i = 0; i < n; ++i)
        if (start_of(sections[i]) <= t && t <= end_of(sections[i])) return static_cast<int>(i);
    if (t <= end_of(sections[0])) return kNoSection;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double before = end_of(sections[i]);
        const double after = start_of(sections[i + 1]);
        // In a gap the nearer edge decides, and a tie goes to the earlier section. Between an end
        // at 10 and a start at 14, time 12 gives i and time 13 gives i + 1.
        if (before < t && t < after)
            return static_cast<int>(std::abs(before - t) <= std::abs(after - t) ? i : i + 1);
    }
    // A time after the last end lies in no gap and ends here; get_closet_section can still find a
    // section for it.
    return kNoSection;
}

int SubFuncs_veskContentManager::get_closet_section(const Sections& sections, int current,
                                                    double t) {
    // A known section is returned as it is, without a look at t; the search is only for
    // kNoSection.
    if (current != kNoSection) return current;
    int closest = kNoSection;
    double best = kFarAway;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The distance is to the nearer of the two edges. For sections 2 to 4 and 9 to 12 and time
        // 7 the distances are 3 and 2, so index 1 wins. On a tie the strict comparison keeps the
        // lower index, and an empty list leaves kNoSection.
        const double d =
            std::min(std::abs(start_of(sections[i]) - t), std::abs(end_of(sections[i]) - t));
        if (d < best) {
            best = d;
            closest = static_cast<int>(i);
        }
    }
    return closest;
}

int SubFuncs_veskContentManager::search_left_section(const vesk_ContentManager& cm, double t) {
    base::log_debug(fmt::format("left from the play position {}", t));
    const int n = cm.section_count();
    if (n <= 1) return kNoSection;
    // While a section repeats, the step is counted from the repeated section, whatever section the
    // play time is in.
    if (cm.movie_repeat_state == REPEAT::REPEAT_SECTION)
        return cm.repeat_section_index <= 0 ? kNoSection : cm.repeat_section_index - 1;
    const int current = cm.current_section_index;
    if (current == 0 || current == kNoSection) return kNoSection;
    // More than one section is certain here, so index 1 exists. The step left is given only once
    // the play time has reached the start of the second section.
    return t >= start_of((*cm.sectionDBs)[1]) ? current - 1 : kNoSection;
}

int SubFuncs_veskContentManager::search_right_section(const vesk_ContentManager& cm, double t) {
    const int n = cm.section_count();
    if (n <= 1) {
        base::log_debug("no section DB!");
        return kNoSection;
    }
    const int last = n - 1;
    if (cm.movie_repeat_state == REPEAT::REPEAT_SECTION)
        return cm.repeat_section_index >= last ? kNoSection : cm.repeat_section_index + 1;
    const Sections& s = *cm.sectionDBs;
    // The target is 1 and not 0, because areWe_in_anySection already counts the time before the
    // first start as section 0.
    if (t < start_of(s[0])) return 1;
    // Past the start of the last section there is nothing to the right. At exactly that start the
    // test is false, and the index test below decides.
    if (t > start_of(s[static_cast<std::size_t>(last)])) return kNoSection;
    if (cm.current_section_index == last) return kNoSection;
    return cm.current_section_index + 1;
}

// The end itself still counts as inside: with a last end of 20, time 20 gives false and 20.1 gives
// true. Only the last section is looked at, so it must be the latest; an empty list gives false.
bool SubFuncs_veskContentManager::is_out_of_end_of_sections(const Sections& sections, double t) {
    return !sections.empty() && t > end_of(sections.back());
}

// ---- seeks ----------------------------------------------------------------------------------

void SubFuncs_veskContentManager::goto_section0(const vesk_ContentManager& cm) {
    goto_sectionX(cm, 0);
}

void SubFuncs_veskContentManager::goto_sectionX(const vesk_ContentManager& cm, int index) {
    const int section = cm.clamp_section(index);
    // The return comes before sectionDBs is read, so without a section no seek is made.
    if (section == kNoSection) return;
    universe_vdo_time_manager::set_vdo_time(
        cm, start_of((*cm.sectionDBs)[static_cast<std::size_t>(section)]));
}

void SubFuncs_veskContentManager::goto_timeX(const vesk_ContentManager& cm, double t) {
    base::log_debug("goto time x");
    universe_vdo_time_manager::set_vdo_time(cm, t);
}

// ---- play and pause -------------------------------------------------------------------------

vesk_ContentManager* SubFuncs_veskContentManager::controller() const {
    // Looked up on this component's own object at each call; the result can be null, and the
    // callers test it.
    return object().get<vesk_ContentManager>();
}

void SubFuncs_veskContentManager::operate_pause() {
    if (vesk_ContentManager* cm = controller()) cm->is_playing_vdo = !cm->is_playing_vdo;
}

// Null when the button, its child or the child's sprite is missing, so a scene without this button
// can still play.
widgets::Sprite* SubFuncs_veskContentManager::play_button_sprite(const vesk_ContentManager& cm) {
    engine::GameObject* button = cm.engine().find(vesk_ContentManager::kPlayButtonName);
    if (button == nullptr) return nullptr;
    engine::GameObject* background = button->find_child(vesk_ContentManager::kPlayButtonSprite);
    return background != nullptr ? background->get<widgets::Sprite>() : nullptr;
}

engine::Routine SubFuncs_veskContentManager::IEnum_operate_play_paue() {
    vesk_ContentManager* found = controller();
    if (found == nullptr) co_return;
    // Held as a Ref because the controller may go away during a wait; the test after each wait
    // then ends the routine. The button sprite is looked up just once, the player in each frame.
    engine::Ref<vesk_ContentManager> cm = found;
    engine::Ref<widgets::Sprite> sprite = play_button_sprite(*found);
    for (;;) {
        co_await engine::next_frame();
        if (!cm) co_return;
        video::VideoPlayer* player = universe_vdo_time_manager::player(*cm);
        const char* wanted = nullptr;
        if (cm->is_playing_vdo) {
            // The player is told to play or pause only when its state differs from the flag, so a
            // steady state sends it nothing.
            if (player != nullptr && !player->is_playing()) player->play();
            wanted = vesk_ContentManager::kPauseSprite;
        } else {
            if (player != nullptr && player->is_playing()) player->pause();
            wanted = vesk_ContentManager::kPlaySprite;
        }
        if (sprite && sprite->sprite_name() != wanted) sprite->set_sprite_name(wanted);
    }
}

void SubFuncs_veskContentManager::fix_play_status(vesk_ContentManager& cm,
                                                  video::VideoPlayer& player) {
    // Before the movie is prepared nothing is touched. Afterwards the player and the button are
    // changed directly while is_playing_vdo keeps its value, and the frame routine goes on
    // following that flag.
    if (!cm.is_movie_prepared) return;
    player.pause();
    if (widgets::Sprite* sprite = play_button_sprite(cm))
        sprite->set_sprite_name(vesk_ContentManager::kPlaySprite);
}

// ---- toasts ---------------------------------------------------------------------------------

void SubFuncs_veskContentManager::operate_show_effect(vesk_ContentManager& cm, EFFECT effect,
                                                      int section_now, int section_target) {
    if (vesk_Statics::is_youtube_maker_mode) return;
    if (cm.effect_obj_prefab.empty()) return;
    engine::Engine& e = cm.engine();
    // The old toast is removed before the new one takes its name, so quick taps do not pile toasts
    // up and the next search by name finds the current one.
    if (engine::GameObject* old = e.find(kEffectObjName)) e.destroy_immediate(*old);
    engine::GameObject& toast = ObjectHelper::create_obj(
        cm.effect_obj_prefab, cm.effect_obj_parentObj.get(), kEffectObjName);
    auto* m = toast.get<EffectObj_manager>();
    if (m == nullptr) {
        base::log_warning("clip player: the effect template has no EffectObj_manager");
        return;
    }
    switch (effect) {
        case EFFECT::GO_LEFT:
            m->go_left(section_now, section_target);
            break;
        case EFFECT::GO_RIGHT:
            m->go_right(section_now, section_target);
            break;
        case EFFECT::PAUSE:
            m->show_pause();
            break;
        case EFFECT::RESUME:
            m->show_play();
            break;
        case EFFECT::REPEAT:
            m->go_repeat();
            break;
        case EFFECT::RELEASE_REPEAT:
            m->release_repeat();
            break;
        case EFFECT::NO_LEFT:
            m->show_no_left();
            break;
        case EFFECT::NO_RIGHT:
            m->show_no_right();
            break;
        case EFFECT::CC_ALL:
            m->cc_all();
            break;
        case EFFECT::CC_HALF:
            m->cc_half();
            break;
        case EFFECT::CC_OFF:
            m->cc_off();
            break;
    }
}

void SubFuncs_veskContentManager::show_msgObj(vesk_ContentManager& cm, SHOW_MSG_TYPE type) {
    const MsgText text = msg_text(type);
    const bool english = vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
    show_msgObj(cm, english ? text.english : text.korean, text.width);
}

void SubFuncs_veskContentManager::show_msgObj(vesk_ContentManager& cm, const std::string& text,
                                              int width) {
    // Without a template the call does nothing, so callers need not test for one.
    if (cm.msg_obj_prefab.empty()) return;
    engine::Engine& e = cm.engine();
    if (engine::GameObject* old = e.find(kMsgObjName)) e.destroy_immediate(*old);
    engine::GameObject& toast =
        ObjectHelper::create_obj(cm.msg_obj_prefab, cm.msg_obj_parentOBj.get(), kMsgObjName);
    if (auto* m = toast.get<MSG_Obj_manager>())
        m->show_msg(text, width, kMsgHeight);
    else
        base::log_warning("clip player: the message template has no MSG_Obj_manager");
}

// ---- repeat marks ---------------------------------------------------------------------------

void SubFuncs_veskContentManager::rotate_ani(vesk_ContentManager& cm) {
    for (const engine::ObjectRef& mark : cm.repeat_mark_obj) {
        // A mark with a running tween is left alone, so repeated calls do not stack one spin on
        // another.
        if (!mark || tween::running_count(*mark) > 0) continue;
        TweenShortcuts::Rotate_z(*mark, vesk_ContentManager::kMarkSpinDegrees,
                                 static_cast<float>(vesk_ContentManager::kMarkSpinSeconds),
                                 tween::Ease::linear);
    }
}

void SubFuncs_veskContentManager::cancel_ani(vesk_ContentManager& cm) {
    for (const engine::ObjectRef& mark : cm.repeat_mark_obj) {
        if (!mark) continue;
        // The spin is stopped first; otherwise it and the turn back would both drive the same
        // angle.
        tween::stop_all(*mark);
        // Back from within one turn, so the mark turns back a little, not every turn it made.
        engine::Vec3 angles = mark->local_euler_angles();
        // The remainder keeps the sign: 1090 becomes 10 and -730 becomes -10, so the mark has 10
        // degrees to turn back in either case.
        angles.z = std::fmod(angles.z, kFullTurn);
        mark->set_local_euler_angles(angles);
        TweenShortcuts::Rotate_z(*mark, 0.0f,
                                 static_cast<float>(vesk_ContentManager::kMarkBackSeconds),
                                 tween::Ease::linear);
    }
}

// ---- text size, clipboard, meaning over pronunciation, word notes ---------------------------

int SubFuncs_veskContentManager::next_txtSize(int size) {
    // The sizes go round from default to large to small and back to default. A stored size that is
    // none of these also leads to the default.
    if (size == kTextSizeDefault) return kTextSizeLarge;
    if (size == kTextSizeLarge) return kTextSizeSmall;
    return kTextSizeDefault;
}

void SubFuncs_veskContentManager::apply_txtSize(vesk_ContentManager& cm, int size) {
    if (cm.label_word) cm.label_word->set_font_size(size);
    if (cm.label_shuoming) cm.label_shuoming->set_font_size(size);
}

engine::Routine SubFuncs_veskContentManager::IEnum_initialize_txtSize() {
    co_await engine::wait_seconds(kTextSizeDelaySeconds);
    // Fetched after the wait, so no plain pointer to the controller is held across it.
    vesk_ContentManager* cm = controller();
    if (cm == nullptr) co_return;
    const int size = engine().prefs().get_int(kTextSizeKey, kTextSizeDefault);
    base::log_debug(fmt::format("get font size: {}", size));
    apply_txtSize(*cm, size);
}

void SubFuncs_veskContentManager::change_txtSize(vesk_ContentManager& cm) {
    engine::PrefStore& prefs = cm.engine().prefs();
    // The stored size, not the label's, is the current one. The new size is stored as well as
    // applied, so IEnum_initialize_txtSize finds it the next time.
    const int size = next_txtSize(prefs.get_int(kTextSizeKey, kTextSizeDefault));
    prefs.set_int(kTextSizeKey, size);
    apply_txtSize(cm, size);
}

void SubFuncs_veskContentManager::save_word_to_clipboard(vesk_ContentManager& cm) {
    // Without a word label the text is empty; the clipboard then gets the head alone, and the
    // message is still shown.
    const std::string words = cm.label_word ? cm.label_word->text() : std::string();
    cm.engine().local<services::Clipboard>().set_text(std::string(kClipboardHead) + words);
    show_msgObj(cm, kClipboardDone, kClipboardDoneWidth);
}

void SubFuncs_veskContentManager::get_initial_yisi_on_fayin_state(vesk_ContentManager& cm) {
    // Sets only the state; the object on screen is not touched here.
    cm.yisi_on_screen_state = YISI::NOSHOW_YISI;
}

void SubFuncs_veskContentManager::change_yisiMODE_on_screen(vesk_ContentManager& cm) {
    const bool show = cm.yisi_on_screen_state == YISI::NOSHOW_YISI;
    cm.yisi_on_screen_state = show ? YISI::SHOW_YISI : YISI::NOSHOW_YISI;
    // Switched with the same value that chose the state, so the two stay in step. From the initial
    // NOSHOW_YISI the first call shows the object.
    if (cm.yisi_on_fayinOBj) cm.yisi_on_fayinOBj->set_active(show);
}

engine::GameObject* SubFuncs_veskContentManager::open_wordNote_screen(vesk_ContentManager& cm) {
    if (cm.prefab_UI_Root_WordNote.empty()) {
        base::log_warning("clip player: this scene has no word-note screen");
        return nullptr;
    }
    engine::GameObject& screen = ObjectHelper::create_obj(cm.prefab_UI_Root_WordNote, nullptr,
                                                          cm.prefab_UI_Root_WordNote.name);
    ObjectHelper::set_local_x(screen, vesk_ContentManager::kWordNoteX);
    return &screen;
}

void SubFuncs_veskContentManager::operate_show_currentWords_list(vesk_ContentManager& cm) {
    const bool repeating = cm.movie_repeat_state == REPEAT::REPEAT_SECTION;
    const int section = repeating ? cm.repeat_section_index : cm.current_section_index;
    // An index that clamp_section would change is refused, not moved into range as goto_sectionX
    // does. This keeps the later access to sectionDBs within bounds.
    if (section == kNoSection || cm.clamp_section(section) != section) return;
    // Read before the stop message goes out, so it tells whether the clip was playing when the
    // list was asked for.
    const bool was_playing = cm.is_playing_vdo;
    if (cm.sceneManager) cm.sceneManager->send_message("make_vdo_stop");
    engine::GameObject* screen = open_wordNote_screen(cm);
    auto* manager = screen != nullptr ? screen->get<WordsNote_manager>() : nullptr;
    if (manager == nullptr) return;
    // Set only if the clip was playing, so one that was already paused is not handed over to be
    // resumed.
    if (was_playing) manager->player_to_resume = cm;
    const Section_DBs& shown = (*cm.sectionDBs)[static_cast<std::size_t>(section)];
    const auto& record = vesk_Statics::toStudy_listDataSet;
    // With no record chosen, the file name is passed as an empty string.
    manager->show_wordList_inSection(std::string(base::trim(shown.shuoming1)), true,
                                     record ? record->common_fileName : std::string(),
                                     std::string(base::trim(shown.vidad)), shown.shuoming2,
                                     section);
}

// Needs no section, unlike operate_show_currentWords_list, so it also opens when the clip has
// none. The play flag is again read before the stop message.
void SubFuncs_veskContentManager::operate_show_wordNote_list(vesk_ContentManager& cm) {
    const bool was_playing = cm.is_playing_vdo;
    if (cm.sceneManager) cm.sceneManager->send_message("make_vdo_stop");
    engine::GameObject* screen = open_wordNote_screen(cm);
    auto* manager = screen != nullptr ? screen->get<WordsNote_manager>() : nullptr;
    if (manager == nullptr) return;
    if (was_playing) manager->player_to_resume = cm;
    manager->show_wordNote_list(false);
}

// ---- conversions ----------------------------------------------------------------------------

double SubFuncs_veskContentManager::millSec_to_sec(std::int64_t milliseconds) {
    // The division is done in floating point, so fractions stay: 1500 gives 1.5.
    return static_cast<double>(milliseconds) / 1000.0;
}

std::int64_t SubFuncs_veskContentManager::sec_to_millSec(double seconds) {
    // The cast cuts toward zero and does not round: 1.2345 seconds gives 1234. The product must
    // fit in 64 signed bits.
    return static_cast<std::int64_t>(seconds * 1000.0);
}
