#pragma once
// Popup tests: an engine over private folders with a UI root (720 x 1280), templates placed
// under it by name, scripted-driver runs on the virtual clock (the kit's drive), state holders
// reset around each test, and a component that records the messages it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/UiRoot.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/StaticsReset.h"

namespace popuptest {

// Notes each message it takes, by name, in a shared journal.
class Answerer : public engine::Component {
  public:
    explicit Answerer(std::vector<std::string>& journal) : journal_(&journal) {
        expose("onClick_yes", &Answerer::yes);
        expose("onClick_no", &Answerer::no);
        expose("go_out", &Answerer::go_out);
        expose("goBack_to_main", &Answerer::go_back);
    }

  private:
    void yes() { journal_->push_back("yes"); }
    void no() { journal_->push_back("no"); }
    void go_out() { journal_->push_back("go_out"); }
    void go_back() { journal_->push_back("goBack_to_main"); }
    std::vector<std::string>* journal_;
};

class PopupTest : public enginetest::EngineTest {
  protected:
    engine::GameObject& ui_root() {
        if (ui_root_ == nullptr) ui_root_ = &widgets::make_ui_root(engine_, "ui");
        return *ui_root_;
    }
    // An instance of the template under the UI root, named as the template.
    engine::GameObject& place(const engine::Template& source) {
        engine::GameObject& placed = engine_.instantiate(source, &ui_root());
        placed.set_name(source.name);
        return placed;
    }
    // Registers a scene that builds a UI root and the given templates, and loads it.
    void open_scene(const std::string& name, std::vector<engine::Template> templates) {
        engine_.register_scene(name, [this, templates](engine::Engine&) {
            ui_root_ = nullptr;
            for (const auto& t : templates)
                place(t);
        });
        engine_.load_scene(name);
        frames(1);
    }
    // Runs driver lines on the virtual clock; fails the test with the driver's message.
    void drive(const std::string& lines) { EXPECT_TRUE(testkit::drive(engine_, lines)); }
    void run_for(double seconds) { testkit::run_for(engine_, seconds); }

    testkit::StaticsReset statics_;
    engine::GameObject* ui_root_ = nullptr;
};

}  // namespace popuptest
