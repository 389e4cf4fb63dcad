/*
 * Reads a study file into sections, finds sections by playback time, moves the player to them and
 * shows one section's texts on the study screen. on_create() has to run before the display code,
 * which reaches the widgets and the content mode through the scene manager found there.
 * show_contents_onUI() is the centre of the display: it remembers the last section shown and, when
 * the start time changes, runs a short routine that resets the scroll panels. The subtitle mode
 * and the text size live outside this class, in Pelto_Statics and the preference store.
 */
#include "adverts/DetailFuncs_Study.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "adverts/Control_showing_manager.h"
#include "adverts/LikeManager.h"
#include "adverts/SceneManager_study.h"
#include "adverts/StudyUIs.h"
#include "adverts/oneFayin_manager.h"
#include "clips/Subtitle_processing.h"
#include "core/MSG_Obj_manager.h"
#include "core/Pelto_Statics.h"
#include "core/PronunciationGrid.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/codec/Decimal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/tween/Tween.h"
#include "platform/video/FilePlayer.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Sprite.h"

namespace {

using Sections = DetailFuncs_Study::Sections;

constexpr float kScrollTop = 0.0f;

std::string all_blank(std::string_view sentence) {
    return Subtitle_processing::sentence_to_all_blank(sentence);
}

bool empty_array(const Sections* sections) {
    return sections == nullptr || sections->empty();
}

// Equal text returns early, so the collider is refitted only when the text really changes.
void set_text_if_differs(const engine::Ref<widgets::Label>& label, const std::string& text,
                         bool fit) {
    if (!label || label->text() == text) return;
    label->set_text(text);
    if (fit) DetailFuncs_Study::fit_collider(*label);
}

void set_bar(const engine::Ref<widgets::ScrollBar>& bar, float value) {
    if (bar) bar->set_value(value);
}

void show(engine::GameObject* object, bool on) {
    if (object != nullptr) ObjectHelper::set_onoff_obj_accordingly(*object, on);
}

engine::GameObject* root_of(engine::GameObject* panel) {
    return panel == nullptr ? nullptr : panel->find_child("root");
}

void set_root_x(engine::GameObject* panel, float x) {
    if (engine::GameObject* root = root_of(panel)) ObjectHelper::set_local_x(*root, x);
}

}  // namespace

widgets::Color DetailFuncs_Study::tapped_color() {
    const auto& c = Pelto_Statics::tapped_color;
    return widgets::Color::from_bytes(c[0], c[1], c[2], c[3]);
}

// Colours the button's own widget, or the one on its "face" child when the button has none. A null
// button is allowed, which callers use to mean that no tab is selected.
void DetailFuncs_Study::paint(engine::GameObject* button, widgets::Color color) {
    if (button == nullptr) return;
    widgets::Widget* face = button->get<widgets::Widget>();
    if (face == nullptr)
        if (engine::GameObject* child = button->find_child("face"))
            face = child->get<widgets::Widget>();
    if (face != nullptr && face->color() != color) face->set_color(color);
}

void DetailFuncs_Study::on_create() {
    sceneManager = object().get<SceneManager_study>();
}

// ---- the study file ---------------------------------------------------------------------------

std::string DetailFuncs_Study::load_wux_content(const std::string& path) {
    const std::string text = base::read_text_file(path);
    // The extension is looked for anywhere in the path, and text from a path without it is
    // returned as read.
    if (path.find(Pelto_Statics::encrypt_extension) == std::string::npos) return text;
    return Crypto_manager::Decrypt(text, Pelto_Statics::crypto_pw());
}

// Throws StudyFileError when the count is below 1 or differs from the number of sections read, so
// a caller never receives an empty or partial list.
Sections DetailFuncs_Study::Hash_to_DBarrays(const StudyFileReader& table, int count) {
    if (count < 1) throw StudyFileError("the study file has no section");
    Sections sections = table.read_sections(all_blank);
    if (static_cast<int>(sections.size()) != count)
        throw StudyFileError(
            fmt::format("{} sections read where {} were counted", sections.size(), count));
    return sections;
}

Sections DetailFuncs_Study::read_study_text(const std::string& text) {
    const StudyFileReader table(text);
    return Hash_to_DBarrays(table, table.section_count());
}

// ---- section searches ---------------------------------------------------------------------------

float DetailFuncs_Study::position_of(const video::FilePlayer& player) {
    // Section times are in seconds while the player reports milliseconds: 12345 becomes 12.345.
    return static_cast<float>(player.position_ms()) / 1000.0f;
}

// Both ends belong to a section and the loop runs on after a match, so the last match wins. With
// sections 1 to 3 and 3 to 5, position 3 gives index 1. The result is -1 when nothing matches.
int DetailFuncs_Study::areWe_in_anySection(const Sections* sections, float pos) {
    if (empty_array(sections)) return -1;
    int found = -1;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const Section_DBs& s = (*sections)[i];
        if (s.timeA <= pos && pos <= s.timeB) found = static_cast<int>(i);
    }
    return found;
}

// Finds the nearest start strictly after the position: with starts 2, 5 and 9, position 5 gives
// index 2, since a start equal to the position does not count. Equal gaps keep the lower index.
int DetailFuncs_Study::get_section_closest_timeA(const Sections* sections, float pos) {
    if (sections == nullptr) return -1;
    int found = -1;
    float best = kSearchBound;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const float gap = (*sections)[i].timeA - pos;
        if (pos < (*sections)[i].timeA && gap < best) {
            best = gap;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Measures to the nearer edge, even from inside a section: in a section from 10 to 20, position 14
// has a gap of 4, not 0. It is found only if that gap is strictly below max_Gap.
int DetailFuncs_Study::get_closet_section(const Sections* sections, float pos, float max_Gap) {
    if (sections == nullptr) return -1;
    int found = -1;
    float best = kSearchBound;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const Section_DBs& s = (*sections)[i];
        const float gap = std::min(std::abs(s.timeA - pos), std::abs(s.timeB - pos));
        if (gap < best && gap < max_Gap) {
            best = gap;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Picks the latest end strictly before the position. The search begins at 0, so a section ending
// at 0 is never chosen, and equal ends keep the lower index.
int DetailFuncs_Study::search_leftSection(const Sections* sections, float pos) {
    if (sections == nullptr) return -1;
    int found = -1;
    float latest = 0.0f;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const float end = (*sections)[i].timeB;
        if (pos > end && end > latest) {
            latest = end;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Picks the earliest start strictly after the position. The bound limits the start time itself
// here, whereas get_section_closest_timeA() applies it to the distance.
int DetailFuncs_Study::search_rightSection(const Sections* sections, float pos) {
    if (sections == nullptr) return -1;
    int found = -1;
    float earliest = kSearchBound;
    for (std::size_t i = 0; i < sections->size(); ++i) {
        const float start = (*sections)[i].timeA;
        if (pos < start && start < earliest) {
            earliest = start;
            found = static_cast<int>(i);
        }
    }
    return found;
}

// Returns section indices in order of start time and leaves the sections as they are: starts 7, 2
// and 5 give 1, 2, 0. The stable sort keeps sections with equal starts in their stored order.
std::vector<int> DetailFuncs_Study::arrange_sectionArray_by_order(const Sections& sections) {
    std::vector<int> order(sections.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sections[static_cast<std::size_t>(a)].timeA <
               sections[static_cast<std::size_t>(b)].timeA;
    });
    return order;
}

// Turns a rank by start time into an index in the section array. The rank is clamped: for starts
// 7, 2 and 5, k = 9 becomes 2 and gives index 0. No sections give -1.
int DetailFuncs_Study::search_targetSection(const Sections& sections, int k) {
    if (sections.empty()) return -1;
    const std::vector<int> order = arrange_sectionArray_by_order(sections);
    return order[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(order.size()) - 1))];
}

// Returns a rank, not an array index. Sections with equal starts share the lowest rank among them,
// so starts 4, 4 and 9 with k = 1 give 0. An empty list gives 0, unlike the -1 of
// search_targetSection().
int DetailFuncs_Study::search_targetSection_index(const Sections& sections, int k) {
    if (sections.empty()) return 0;
    const std::vector<int> order = arrange_sectionArray_by_order(sections);
    const std::size_t kth =
        static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(order.size()) - 1));
    const float start = sections[static_cast<std::size_t>(order[kth])].timeA;
    for (std::size_t p = 0; p < order.size(); ++p)
        if (sections[static_cast<std::size_t>(order[p])].timeA == start) return static_cast<int>(p);
    // The loop meets the kth entry itself, so this is reached only if its start does not equal
    // itself, as with NaN.
    return static_cast<int>(kth);
}

bool DetailFuncs_Study::seek_from_any_state(video::FilePlayer& player, std::int64_t milliseconds,
                                            bool is_playing) {
    if (player.file_state() == video::FileState::ended) {
        // The player takes no seek at the end: playing again leaves that state first.
        player.play();
        const bool sought = player.seek_ms(milliseconds);
        // The play() above was needed only for the seek, so a player that was not playing is
        // paused again.
        if (!is_playing) player.pause();
        return sought;
    }
    return player.seek_ms(milliseconds);
}

// Pauses, seeks to the section's start, then resumes if is_playing is set. The result is the
// player's answer to the seek, and playback resumes even if that was refused.
bool DetailFuncs_Study::goto_targetSection(bool is_playing, const Section_DBs& section,
                                           video::FilePlayer& player) {
    player.pause();
    // The cast drops any fraction of a millisecond: a start of 83.25 s becomes 83250.
    const auto milliseconds = static_cast<std::int64_t>(section.timeA * 1000.0f);
    const bool sought = seek_from_any_state(player, milliseconds, is_playing);
    if (is_playing) player.play();
    return sought;
}

// ---- display ------------------------------------------------------------------------------------

void DetailFuncs_Study::fit_collider(widgets::Label& label) {
    auto* box = label.object().get<widgets::BoxCollider>();
    if (box == nullptr) return;
    const int h = label.height();
    const engine::Vec3 size{kColliderWidth, static_cast<float>(h + kColliderPad), box->size.z};
    // An unchanged size returns here, before the centre is written.
    if (box->size.x == size.x && box->size.y == size.y && box->size.z == size.z) return;
    box->size = size;
    // Moves the centre down by half the text height. The division is done in whole numbers, so a
    // height of 41 gives -20.
    box->center = {box->center.x, static_cast<float>(h / -2), box->center.z};
}

// Whitens all five tabs before colouring one, so no earlier selection stays coloured. A null
// selection leaves them all white.
void DetailFuncs_Study::paint_tabs(StudyUIs& ui, engine::GameObject* selected) const {
    for (engine::GameObject* button : {ui.btn_fayin.get(), ui.btn_fanyi.get(), ui.btn_word.get(),
                                       ui.btn_shuoming.get(), ui.btn_off.get()})
        paint(button, widgets::Color::white());
    paint(selected, tapped_color());
}

// Fills the labels first, then the tab of the current content mode, the scroll positions, the
// explanation tab and last the subtitle. The address of the section is kept in last_section_db
// after the call, so the section must stay alive and in place while later calls compare against
// it.
void DetailFuncs_Study::show_contents_onUI(StudyUIs& ui, const Section_DBs& s,
                                           engine::GameObject* tap_word,
                                           engine::GameObject* tap_shuoming) {
    SceneManager_study* scene = sceneManager.get();
    if (scene == nullptr) return;
    set_text_if_differs(ui.label_word, s.shuoming1, true);
    set_text_if_differs(ui.label_fanyi, s.shuoming2, false);
    set_text_if_differs(ui.label_shuoming, s.shuoming3, true);

    using MODE = SceneManager_study::CONTENT_MODE;
    // An exception from the tab work is logged and goes no further, so the scroll and subtitle
    // steps below still run.
    try {
        paint_tabs(ui, nullptr);
        switch (scene->content_mode) {
            case MODE::FAYIN:
                ui.set_all_tap_off(ui.tap_fayin.get());
                fill_fayins(ui, s);
                show(ui.tap_fayin.get(), true);
                paint(ui.btn_fayin.get(), tapped_color());
                break;
            case MODE::FANYI:
                ui.set_all_tap_off(ui.tap_fanyi.get());
                show(ui.tap_fanyi.get(), true);
                paint(ui.btn_fanyi.get(), tapped_color());
                break;
            case MODE::WORD:
                ui.set_all_tap_off(ui.tap_word.get());
                show(ui.tap_word.get(), true);
                paint(ui.btn_word.get(), tapped_color());
                break;
            case MODE::SHUOMING:
                ui.set_all_tap_off(ui.tap_shuoming.get());
                if (base::trim(s.shuoming3).empty()) {
                    // The fallback is stored in the scene, so the mode stays OFF for the following
                    // sections too. An explanation made of blanks alone counts as empty here.
                    scene->content_mode = MODE::OFF;
                } else {
                    show(ui.tap_shuoming.get(), true);
                    paint(ui.btn_shuoming.get(), tapped_color());
                }
                break;
            case MODE::OFF:
                break;
        }
        // Tested after the switch rather than inside its OFF case, so that the fallback from an
        // empty explanation also ends up here.
        if (scene->content_mode == MODE::OFF) {
            ui.set_all_tap_off(nullptr);
            paint(ui.btn_off.get(), tapped_color());
        }
    } catch (const std::exception& e) {
        base::log_warning(fmt::format("error here! {}", e.what()));
    }

    // The first section needs only its bars at the top. After that a different start time marks a
    // new section, so showing the same one again leaves the reader's scroll position alone.
    if (last_section_db == nullptr) {
        last_section_db = &s;
        set_bar(ui.scrollBar_word, kScrollTop);
        set_bar(ui.scrollBar_fanyi, kScrollTop);
        set_bar(ui.scrollBar_shuoming, kScrollTop);
    } else if (s.timeA != last_section_db->timeA) {
        // A reset still under way must put the panels back first. Otherwise the new routine would
        // record their temporary state as the one to restore.
        cancel_scroll_change();
        // The routine writes into this record, so it has to exist before the routine starts.
        scroll_reset_ = ScrollReset{};
        scroll_reset_->id = start_routine(
            IEnum_make_scroll_change(tap_word, tap_shuoming, s.shuoming1, s.shuoming3));
        set_bar(ui.scrollBar_word, kScrollTop);
        set_bar(ui.scrollBar_fanyi, kScrollTop);
        set_bar(ui.scrollBar_shuoming, kScrollTop);
        last_section_db = &s;
    }

    engine::GameObject* explanation = ui.btn_shuoming.get();
    engine::GameObject* off = ui.btn_off.get();
    if (s.shuoming3.empty()) {
        show(ui.tap_shuoming.get(), false);
        // The tab's own active flag tells whether the layout already fits, so the off tab is moved
        // only when the explanation tab appears or disappears.
        if (explanation != nullptr && explanation->active_self()) {
            explanation->set_active(false);
            if (off != nullptr) ObjectHelper::set_local_x(*off, kOffTabAloneX);
        }
    } else if (explanation != nullptr && !explanation->active_self()) {
        explanation->set_active(true);
        if (off != nullptr) ObjectHelper::set_local_x(*off, kOffTabX);
    }

    if (ui.label_subtitle) {
        show(&ui.label_subtitle->object(), true);
        using SUB = Pelto_Statics::SHOW_SUBTITLE_MODE;
        switch (Pelto_Statics::show_subtitle_mode) {
            case SUB::ALL:
                ui.label_subtitle->set_text(s.vidad);
                break;
            case SUB::HALF:
                // A section without a blanked sentence shows an empty subtitle, not the full text.
                ui.label_subtitle->set_text(s.vidad_with_blank.value_or(""));
                break;
            case SUB::NONE:
                ui.label_subtitle->set_text(s.vidad_with_all_blank.value_or(""));
                break;
        }
    }
}

void DetailFuncs_Study::set_empty_UI(StudyUIs& ui) {
    if (ui.label_subtitle) ui.label_subtitle->set_text("");
    if (ui.label_word) ui.label_word->set_text("");
}

void DetailFuncs_Study::fill_fayins(StudyUIs& ui, const Section_DBs& s) {
    SceneManager_study* scene = sceneManager.get();
    // str_to_vidad names the sentence the grid already holds, so the cells are not rebuilt when
    // the same one is shown again.
    if (scene == nullptr || s.vidad == scene->str_to_vidad) return;
    scene->str_to_vidad = s.vidad;
    ui.set_fayin_position(nullptr, true);
    // The same index runs through the cells, hanzis and pinyins, so both text lists must reach as
    // far as the grid.
    for (std::size_t i = 0; i < ui.fayins.size(); ++i) {
        engine::GameObject* cell = ui.fayins[i].get();
        if (cell == nullptr) continue;
        // Each cell is switched off first, so those with a blank character stay hidden instead of
        // keeping the last sentence's content.
        cell->set_active(false);
        const std::string_view hanzi = base::trim(s.hanzis[i]);
        if (hanzi.empty()) continue;
        cell->set_active(true);
        if (auto* view = cell->get<oneFayin_manager>()) {
            if (view->label_hanzi) view->label_hanzi->set_text(std::string(hanzi));
            if (view->label_pinyin)
                view->label_pinyin->set_text(std::string(base::trim(s.pinyins[i])));
        }
    }
    if (!s.vidad_with_blank) return;
    // One colour per character of the blanked sentence, as far as the grid reaches.
    const std::vector<widgets::Color32> colors =
        pronunciation_grid::character_colors(*s.vidad_with_blank);
    // Colours go to cells by character position, so there must be no more colours than cells.
    for (std::size_t p = 0; p < colors.size(); ++p) {
        engine::GameObject* cell = ui.fayins[p].get();
        auto* view = cell == nullptr ? nullptr : cell->get<oneFayin_manager>();
        if (view != nullptr && view->label_hanzi)
            view->label_hanzi->set_color(colors[p].to_color());
    }
}

// Ends a scroll reset early. Only a routine that is still running has panels to put back, and that
// must happen before the record is dropped, because end_scroll_change() reads it.
void DetailFuncs_Study::cancel_scroll_change() {
    if (!scroll_reset_) return;
    if (routine_running(scroll_reset_->id)) {
        stop_routine(scroll_reset_->id);
        end_scroll_change();
    }
    scroll_reset_.reset();
}

// Moves both panels back to x = 0, hides them and shows again those that were visible when the
// routine began. scroll_reset_ must be set. Both the routine's normal end and an early cancel come
// through here.
void DetailFuncs_Study::end_scroll_change() {
    engine::GameObject* word = scroll_reset_->word.get();
    engine::GameObject* shuoming = scroll_reset_->shuoming.get();
    set_root_x(word, 0.0f);
    set_root_x(shuoming, 0.0f);
    show(word, false);
    show(shuoming, false);
    if (scroll_reset_->word_shown) show(word, true);
    if (scroll_reset_->shuoming_shown) show(shuoming, true);
}

// Works over three frames: it shows both panels at a shifted x, sets their texts and nudges the
// bars, puts the bars at the top one frame later, and restores the panels one frame after that.
// The texts are taken by value, so the routine has its own copies while it is suspended.
engine::Routine DetailFuncs_Study::IEnum_make_scroll_change(engine::ObjectRef tap_word,
                                                            engine::ObjectRef tap_shuoming,
                                                            std::string word_text,
                                                            std::string shuoming_text) {
    scroll_reset_->word = tap_word;
    scroll_reset_->shuoming = tap_shuoming;
    // Visibility is recorded before show() switches both panels on; read later, it would be true
    // for both.
    scroll_reset_->word_shown = tap_word && tap_word->active_self();
    scroll_reset_->shuoming_shown = tap_shuoming && tap_shuoming->active_self();
    show(tap_word.get(), true);
    show(tap_shuoming.get(), true);
    set_root_x(tap_word.get(), kScrollAwayX);
    set_root_x(tap_shuoming.get(), kScrollAwayX);
    SceneManager_study* scene = sceneManager.get();
    if (scene != nullptr) {
        StudyUIs& ui = scene->studyUIs;
        if (ui.label_word) {
            ui.label_word->set_text(word_text);
            fit_collider(*ui.label_word);
        }
        if (ui.label_shuoming) {
            ui.label_shuoming->set_text(shuoming_text);
            fit_collider(*ui.label_shuoming);
        }
        set_bar(ui.scrollBar_word, kScrollNudge);
        set_bar(ui.scrollBar_shuoming, kScrollNudge);
    }
    co_await engine::next_frame();
    // The scene is looked up again, because the pointer fetched before the wait may no longer be
    // valid.
    if (SceneManager_study* now = sceneManager.get()) {
        set_bar(now->studyUIs.scrollBar_word, kScrollTop);
        set_bar(now->studyUIs.scrollBar_shuoming, kScrollTop);
    }
    co_await engine::next_frame();
    end_scroll_change();
    // With the record gone, a later cancel_scroll_change() finds nothing to undo.
    scroll_reset_.reset();
}

// Expects four numbers split by slashes: x, y, x scale and z scale. "0.5/-1/2/3" puts the screen
// at x 0.5 and y -1 with scales 2 and 3, while its z position and y scale are kept.
void DetailFuncs_Study::reset_screen_transform(engine::GameObject& screen) const {
    const std::string& text = Pelto_Statics::transform_screen;
    if (text.find('/') == std::string::npos) return;
    std::vector<std::string_view> pieces;
    std::string_view rest = text;
    for (int i = 0; i < 3; ++i) {
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return;
        pieces.push_back(rest.substr(0, slash));
        rest.remove_prefix(slash + 1);
    }
    pieces.push_back(rest);
    float values[4];
    // All four are parsed before anything is applied, so one bad number leaves the screen
    // untouched.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = codec::parse_decimal_float(pieces[i]);
        if (!value) return;
        values[i] = *value;
    }
    const engine::Vec3 position = screen.local_position();
    const engine::Vec3 scale = screen.local_scale();
    screen.set_local_position({values[0], values[1], position.z});
    screen.set_local_scale({values[2], scale.y, values[3]});
}

// ---- like, text size, captions ------------------------------------------------------------------

void DetailFuncs_Study::initialize_likeBtn(engine::GameObject& button) const {
    const SceneManager_study* scene = sceneManager.get();
    engine::GameObject* heart = button.find_child("Background");
    if (scene == nullptr || heart == nullptr) return;
    const LikeManager likes;
    const bool liked = likes.is_like_this_content(scene->content_key());
    if (auto* sprite = heart->get<widgets::Sprite>())
        sprite->set_sprite_name(liked ? likes.full_heart_sprite_name
                                      : likes.outline_heart_sprite_name);
    likes.set_sprite_size(liked, *heart);
}

void DetailFuncs_Study::operate_like(engine::GameObject& button,
                                     const engine::Template& msg_template) const {
    const SceneManager_study* scene = sceneManager.get();
    if (scene == nullptr) return;
    const LikeManager likes;
    const std::string& key = scene->content_key();
    // This is the state before the tap, and everything below shows its opposite: a liked item is
    // unregistered and gets the outline heart, the size for not liked and the cancel message.
    const bool liked = likes.is_like_this_content(key);
    if (liked)
        likes.unregister_like(key);
    else
        likes.register_like(key);
    if (engine::GameObject* heart = button.find_child("Background")) {
        if (auto* sprite = heart->get<widgets::Sprite>())
            sprite->set_sprite_name(liked ? likes.outline_heart_sprite_name
                                          : likes.full_heart_sprite_name);
        likes.set_sprite_size(!liked, *heart);
    }
    show_msgObj(liked ? SHOW_MSG_TYPE::CANCEL_LIKE : SHOW_MSG_TYPE::ADD_LIKE, msg_template);
}

void DetailFuncs_Study::show_msgObj(SHOW_MSG_TYPE type,
                                    const engine::Template& msg_template) const {
    engine::GameObject* parent = engine().find(kLikeToastParent);
    if (parent == nullptr) {
        base::log_warning(fmt::format("like toast: no \"{}\"", kLikeToastParent));
        return;
    }
    // Removes earlier toasts of this name before adding one. The removal has to be immediate,
    // since the loop searches by name again and would otherwise keep finding the same object.
    while (engine::GameObject* old = parent->find_child(kLikeToastName))
        engine().destroy_immediate(*old);
    engine::GameObject& toast = ObjectHelper::create_obj(msg_template, parent, kLikeToastName);
    auto* manager = toast.get<MSG_Obj_manager>();
    if (manager == nullptr) return;
    if (type == SHOW_MSG_TYPE::CANCEL_LIKE)
        manager->show_msg(kCancelLikeText, kCancelLikeWidth, kLikeToastHeight);
    else
        manager->show_msg(kAddLikeText, kAddLikeWidth, kLikeToastHeight);
}

void DetailFuncs_Study::initialize_txtSize(widgets::Label* word, widgets::Label* shuoming) const {
    const int size = engine().prefs().get_int(kTextSizeKey, kTextSizeDefault);
    if (word != nullptr) word->set_font_size(size);
    if (shuoming != nullptr) shuoming->set_font_size(size);
}

void DetailFuncs_Study::change_txtSize(widgets::Label* word, widgets::Label* shuoming) const {
    const int now = engine().prefs().get_int(kTextSizeKey, kTextSizeDefault);
    // Steps from default to large to small and back to default. Any other stored value also leads
    // to the default.
    const int next = now == kTextSizeDefault ? kTextSizeLarge
                     : now == kTextSizeLarge ? kTextSizeSmall
                                             : kTextSizeDefault;
    engine().prefs().set_int(kTextSizeKey, next);
    if (word != nullptr) word->set_font_size(next);
    if (shuoming != nullptr) shuoming->set_font_size(next);
}

// Slides the cover aside or back over the captions. The state changes as soon as the slide starts,
// so a second tap during the slide turns it round.
void DetailFuncs_Study::onClick_ccBtn(engine::GameObject& button) {
    SceneManager_study* scene = sceneManager.get();
    if (scene == nullptr || !scene->cc_close_obj) return;
    engine::GameObject& cover = *scene->cc_close_obj;
    using CC = SceneManager_study::CC_STATE;
    // Asked before stop_all(), which would end the very tweens being counted.
    const bool running = tween::running_count(cover) > 0;
    float target = 0.0f;
    const char* sprite = "";
    if (scene->ccState == CC::CC_close) {
        tween::stop_all(cover);
        target = kCoverHiddenX;
        sprite = "appbar.closedcaption";
        scene->ccState = CC::CC_open;
    } else {
        // A cover caught in motion slides back from where it is; one at rest is first put at its
        // hidden position, so that the slide starts there.
        if (running)
            tween::stop_all(cover);
        else
            ObjectHelper::set_local_x(cover, kCoverHiddenX);
        target = 0.0f;
        sprite = "appbar.closedcaption.off";
        scene->ccState = CC::CC_close;
    }
    tween::move_local(cover, tween::Axis::x, target, kCoverSeconds,
                      {.ease = tween::Ease::ease_out_sine});
    if (engine::GameObject* icon = button.find_child("Background"))
        if (auto* picture = icon->get<widgets::Sprite>()) picture->set_sprite_name(sprite);
}

// Steps from half to all to none and back to half. Only the mode and the toast change here; the
// subtitle label follows at the next show_contents_onUI().
void DetailFuncs_Study::_onClick_subtilte_onoff(engine::GameObject& /*button*/,
                                                Control_showing_manager& toast) const {
    using SUB = Pelto_Statics::SHOW_SUBTITLE_MODE;
    switch (Pelto_Statics::show_subtitle_mode) {
        case SUB::HALF:
            Pelto_Statics::show_subtitle_mode = SUB::ALL;
            toast.show_all_subtitle();
            break;
        case SUB::ALL:
            Pelto_Statics::show_subtitle_mode = SUB::NONE;
            toast.show_non_subtitle();
            break;
        case SUB::NONE:
            Pelto_Statics::show_subtitle_mode = SUB::HALF;
            toast.show_half_subtitle();
            break;
    }
}

// A missing file gives null without a log line, while one that cannot be decoded is logged. The
// error code overload keeps the file check from throwing.
std::shared_ptr<const widgets::Image> DetailFuncs_Study::LoadIMG(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    widgets::DecodeResult decoded = widgets::decode_image_file(path);
    if (!decoded.image) base::log_warning(fmt::format("thumbnail: {}", decoded.error));
    return decoded.image;
}

bool DetailFuncs_Study::is_spinning(const engine::GameObject& object) const {
    return std::any_of(spinning_.begin(), spinning_.end(),
                       [&](const engine::ObjectRef& o) { return o.get() == &object; });
}

void DetailFuncs_Study::rotate_ani(engine::GameObject& object) {
    // Drops references to objects that are gone, so the list does not grow with them.
    std::erase_if(spinning_, [](const engine::ObjectRef& o) { return !o; });
    // A second call during a spin changes nothing, so spins do not pile up on one object.
    if (is_spinning(object)) return;
    // A turn back still running gives way to the spin.
    tween::stop_rotations(object);
    tween::rotate(object, tween::Axis::z, kSpinDegrees, kSpinSeconds,
                  {.ease = tween::Ease::linear});
    spinning_.push_back(object);
}

void DetailFuncs_Study::cancel_ani(engine::GameObject& object) {
    if (!is_spinning(object)) return;
    // Taken off the list at once, so rotate_ani() can start a new spin while the turn back is
    // still running.
    std::erase_if(spinning_, [&](const engine::ObjectRef& o) { return !o || o.get() == &object; });
    // Stopped before the angle is read, so the spin cannot write over the reduced angle set below.
    tween::stop_rotations(object);
    // Back the short way: no more than one turn, whatever the spin reached.
    engine::Vec3 angles = object.local_euler_angles();
    // The remainder looks the same on screen: 1000 degrees becomes 280, and the tween then runs
    // from 280 to 0. The sign is kept, so -1000 becomes -280.
    angles.z = std::fmod(angles.z, 360.0f);
    object.set_local_euler_angles(angles);
    tween::rotate(object, tween::Axis::z, 0.0f, kSpinBackSeconds, {.ease = tween::Ease::linear});
}
