#pragma once
// Keys, the primary pointer and touches, as seen during one frame. Everything is injected (by
// the window backend, the scripted driver or a test) and takes effect in the input phase of the
// next tick, in the order injected; the pointer events are dispatched there to the pointer
// targets (PointerTarget.h). Keys are named ("Escape" is the Back key, "R", "Return", ...).
// Pointer positions are screen pixels with the origin at the bottom-left. Pointer 0 is the
// primary pointer; touch_count() counts every pointer held down.
//
// A key press is handled once: the first handler that takes it (take_key_down) has it, and from
// then on in that frame nobody else sees it go down.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/PointerTarget.h"
#include "platform/engine/Vector.h"

namespace engine {

class Input {
  public:
    static constexpr std::string_view kBackKey = "Escape";

    void inject_key_down(std::string_view name);
    void inject_key_up(std::string_view name);
    void inject_pointer_down(Vec2 screen, int pointer = 0);
    void inject_pointer_move(Vec2 screen, int pointer = 0);
    void inject_pointer_up(Vec2 screen, int pointer = 0);
    void inject_focus(bool focused);
    // Text the user typed (a window's text-entry events), for whichever text input has focus.
    void inject_text(std::string_view text);
    // A mouse wheel turned over `screen` by `notches` (x right, y away from the user), for the
    // topmost pointer target there; it holds no press and moves no pointer.
    void inject_wheel(Vec2 screen, Vec2 notches);

    // The key names a script may press: those the window gives the keys of a keyboard
    // ("A".."Z", "0".."9", "Escape", "Return", "Space", "Backspace", "Tab", arrows, "Minus",
    // "F1".."F12",
    // ...).
    static bool is_known_key(std::string_view name);
    static std::string known_key_names();

    // Went down (and nobody took the press yet) / came up during this frame; held now.
    bool key_down(std::string_view name) const;
    bool key_up(std::string_view name) const;
    bool key_held(std::string_view name) const;
    bool back_key_down() const { return key_down(kBackKey); }
    // True for the first caller in a frame in which the key went down; the press is then taken.
    bool take_key_down(std::string_view name);
    bool take_back_key() { return take_key_down(kBackKey); }

    bool pointer_down() const { return pointer_went_down_; }
    bool pointer_up() const { return pointer_came_up_; }
    bool pointer_held() const { return touches_.contains(0); }
    Vec2 pointer_position() const { return pointer_position_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }
    // Text typed during this frame, in the order typed.
    const std::string& text_typed() const { return typed_; }

    // Targets must unregister before they go away.
    void add_pointer_target(PointerTarget& target);
    void remove_pointer_target(PointerTarget& target);
    // The topmost hit over every registered target.
    std::optional<PointerHit> hit_test(Vec2 screen) const;
    // What the current press of the primary pointer holds, if anything.
    std::optional<PointerHit> pressed() const;

    // For the engine: applies the queued events and returns the focus changes among them.
    std::vector<bool> begin_frame();

  private:
    enum class PointerPhase { down, move, up };
    struct KeyEvent {
        std::string name;
        bool down;
    };
    struct PointerEvent {
        PointerPhase phase;
        Vec2 position;
        int pointer;
    };
    struct FocusEvent {
        bool focused;
    };
    struct TextEvent {
        std::string text;
    };
    struct WheelEvent {
        Vec2 position;
        Vec2 notches;
    };
    using Event = std::variant<KeyEvent, PointerEvent, FocusEvent, TextEvent, WheelEvent>;
    struct Press {
        PointerTarget* target;
        PointerHit hit;
    };

    std::optional<Press> topmost(Vec2 screen) const;
    void apply(const PointerEvent& event);
    void apply(const WheelEvent& event) const;

    std::vector<Event> queue_;
    std::set<std::string, std::less<>> held_, went_down_, came_up_, taken_;
    std::string typed_;
    std::map<int, Vec2> touches_;
    Vec2 pointer_position_;
    bool pointer_went_down_ = false;
    bool pointer_came_up_ = false;
    std::vector<PointerTarget*> targets_;
    std::optional<Press> press_;
};

}  // namespace engine
