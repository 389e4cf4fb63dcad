#pragma once
// Widget tests: an engine with a UI root (720 x 1280, so virtual pixels are screen pixels with
// the origin at the centre), pointer helpers in those pixels, and a component that counts the
// messages it receives.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace widgettest {

// Records every message name it takes, with the object that sent it.
class Inbox : public engine::Component {
  public:
    explicit Inbox(std::vector<std::string>& journal) : journal_(&journal) {
        expose("onClick", &Inbox::on_click);
        expose("onPress", &Inbox::on_press);
        expose("onRelease", &Inbox::on_release);
        expose("onChange", &Inbox::on_change);
    }

  private:
    void note(const char* what);
    void on_click() { note("onClick"); }
    void on_press() { note("onPress"); }
    void on_release() { note("onRelease"); }
    void on_change() { note("onChange"); }

    std::vector<std::string>* journal_;
};

class WidgetTest : public enginetest::EngineTest {
  protected:
    WidgetTest() : root_(widgets::make_ui_root(engine_, "UI Root")) {}

    // An object under `parent` (the UI root by default) at virtual pixels (x, y).
    engine::GameObject& make(const std::string& name, float x = 0, float y = 0,
                             engine::GameObject* parent = nullptr);
    // A w x h sprite with a fitted collider and a button message of `method` to `target`.
    engine::GameObject& button(const std::string& name, float x, float y, int w, int h, int depth,
                               engine::GameObject* target, const std::string& method,
                               engine::GameObject* parent = nullptr);

    // Screen pixels of virtual pixels (x, y) under the root.
    engine::Vec2 at(float x, float y) const { return {360.0f + x, 640.0f + y}; }
    void press(engine::Vec2 p) {
        engine_.input().inject_pointer_down(p);
        frames(1);
    }
    void move(engine::Vec2 p) {
        engine_.input().inject_pointer_move(p);
        frames(1);
    }
    void release(engine::Vec2 p) {
        engine_.input().inject_pointer_up(p);
        frames(1);
    }
    void tap(engine::Vec2 p) {
        press(p);
        release(p);
    }
    // Press at `from`, move in `steps` equal steps by (dx, dy) screen pixels, release there.
    void drag(engine::Vec2 from, float dx, float dy, int steps = 4);

    engine::GameObject& root_;
    std::vector<std::string> inbox_;
};

}  // namespace widgettest
