/*
 * Runs text scripts against a live engine and checks their exit code, the failing line and the
 * message. The fixture builds a "menu" scene with labels, a typing field, a draggable slider and a
 * button that leads to "next", where an object appears after a delay. Taps and drags pass through
 * the pointer target that ButtonLayer registers with the engine's input, so the scripts exercise
 * the hit test and message sending too. The engine is shared by all runs within a test, so scene,
 * prefs and time carry over from one script to the next.
 */
#include "platform/engine/ScriptDriver.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TextHolder.h"

namespace {

using engine::GameObject;
using engine::Script;

// Gives an object a text the driver can read: "expect text" and the dump see it through
// shown_text. An object without a TextHolder, such as "go", is reported as showing no text.
struct Label : engine::Component, engine::TextHolder {
    std::string text;
    std::string shown_text() const override { return text; }
};

struct Field : Label {
    bool accepts_typing() const override { return true; }
    // Replaces the whole text instead of appending, so a script can expect exactly what it typed.
    void type_text(std::string_view typed) override { text = std::string(typed); }
};

// Owns the scene's pointer target: a click sends "onClick" to the clicked object, a drag
// adds up its x movement into the object's label.
struct ButtonLayer : engine::Component {
    std::vector<enginetest::BoxTarget::Box> buttons;  // set by the scene builder
    std::unique_ptr<enginetest::BoxTarget> target;
    // Runs after the scene builder has filled the button list, which is why the boxes can be
    // handed over here. A box added later would not reach the target.
    void on_create() override {
        target = std::make_unique<enginetest::BoxTarget>(engine());
        target->boxes = buttons;
        target->on_click = [](GameObject& o) { o.send_message("onClick"); };
        // The label's text has to be a number, as std::stoi throws otherwise; the slider starts at
        // "0" for this. Each x movement is cut to an int before it is added, and y is ignored.
        target->on_drag = [](GameObject& o, engine::Vec2 delta) {
            if (auto* label = o.get<Label>())
                label->text = std::to_string(std::stoi(label->text) + int(delta.x));
        };
        engine().input().add_pointer_target(*target);
    }
    // The input was given a reference to the target, so it is taken out before the unique_ptr
    // frees it.
    void on_destroy() override { engine().input().remove_pointer_target(*target); }
    // Not copied with its object: the copy makes its own target.
    ButtonLayer() = default;
    // The unique_ptr member rules out a default copy, so the copy takes over just the button list
    // and leaves its target empty until on_create.
    ButtonLayer(const ButtonLayer& other) : Component(other), buttons(other.buttons) {}
    void button(GameObject& object) { buttons.push_back({object.ref(), 20.0f, 1.0}); }
};

struct GoButton : engine::Component {
    // Ties the message name to the method. Without it, the "onClick" sent by ButtonLayer would not
    // find this handler.
    GoButton() { expose("onClick", &GoButton::onClick); }
    void onClick() { engine().load_scene("next"); }
};

// In "next": shows "late" half a second after the scene starts and stores a pref.
struct Revealer : engine::Component {
    engine::ObjectRef late;
    void on_start() override { start_routine(reveal()); }
    // The prefs are set in the same step as the activation, with no co_await between them, so a
    // script that has waited for "late" to become active can read them at once.
    engine::Routine reveal() {
        co_await engine::wait_seconds(0.5);
        late->set_active(true);
        engine().prefs().set_string("visited", "yes");
        engine().prefs().set_int("visits", 3);
        engine().prefs().set_float("ratio", 0.25f);
    }
};

class Driver : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        // The order of creation matters: the children of "ui" become title 0, go 1, slider 2, name
        // 3 and panel 4, and the dump test reads them by these positions.
        engine_.register_scene("menu", [](engine::Engine& e) {
            GameObject& ui = e.create_object("ui");
            auto& layer = ui.add<ButtonLayer>();
            GameObject& title = e.create_object("title", &ui);
            title.add<Label>().text = "Menu";
            title.set_local_position({0.0f, 0.5f, 0.0f});
            GameObject& go = e.create_object("go", &ui);
            // The buttons stand apart, so a tap on one does not land in the other's box.
            go.set_local_position({0.0f, -0.5f, 0.0f});
            go.add<GoButton>();
            layer.button(go);
            GameObject& slider = e.create_object("slider", &ui);
            slider.set_local_position({0.3f, 0.0f, 0.0f});
            slider.add<Label>().text = "0";
            layer.button(slider);
            e.create_object("name", &ui).add<Field>();
            GameObject& panel = e.create_object("panel", &ui);
            // Switches off the parent only. "inner" keeps its own active flag but counts as
            // inactive through the hierarchy.
            panel.set_active(false);
            e.create_object("inner", &panel);
        });
        engine_.register_scene("next", [](engine::Engine& e) {
            GameObject& root = e.create_object("next_root");
            GameObject& late = e.create_object("late", &root);
            // Hidden at first; Revealer switches it on through the reference it is given below.
            late.set_active(false);
            root.add<Revealer>().late = late.ref();
        });
        engine_.load_scene("menu");
    }

    // Makes a new driver and clock for each script but keeps the engine. The name "s.txt" is what
    // failure messages quote in front of the line number.
    engine::ScriptOutcome run(const std::string& text) {
        engine::FixedClock clock;
        return engine::ScriptDriver(engine_, clock).run(Script::parse(text, "s.txt"));
    }
};

TEST_F(Driver, ARealTapThroughTheHitTestMovesToTheNextScene) {
    // The drag takes the slider's label from "0" to 0 + 40 = "40". The tap sends onClick, which
    // loads "next"; there "late" is inactive at first and appears after 0.5 s, inside the 1 s
    // limit. The prefs are checked last because the same routine sets them.
    const auto outcome = run(R"(expect scene menu
expect text title Menu
expect inactive ui/panel/inner
expect inactive ui/panel
wait-until inactive ui/panel 1
expect active ui/go
drag slider 40 0
expect text slider 40
type name 이름 있음
expect text name 이름 있음
tap go
expect scene next
expect inactive late
wait-until active late 1
expect pref visited yes
expect pref visits 3
expect pref ratio 0.25
)");
    EXPECT_EQ(outcome.exit_code, engine::kScriptPassed) << outcome.message;
}

TEST_F(Driver, AFailingExpectNamesItsLineAndWhatWasSeen) {
    // Each case holds a script, the number of the line that must fail, counted from 1, and a piece
    // of the message. The first case spells out the full form: file, line, command, then what was
    // seen.
    const struct {
        const char* script;
        int line;
        const char* seen;
    } cases[] = {
        {"expect scene menu\nexpect text title Other\nexpect scene menu\n", 2,
         "s.txt:2: expect text title Other: the text is \"Menu\""},
        {"expect active panel\n", 1, "inactive"},
        {"expect inactive title\n", 1, "active"},
        {"expect active nowhere\n", 1, "no object \"nowhere\""},
        {"expect text go x\n", 1, "shows no text"},
        {"expect scene next\n", 1, "the scene is \"menu\""},
        {"tap panel\n", 1, "\"panel\" is inactive"},
        {"tap ghost\n", 1, "no object"},
        {"type title x\n", 1, "takes no typing"},
        {"type ui/panel x\n", 1, "\"ui/panel\" is inactive"},
        {"frames 2\nwait-until scene next 0.25\n", 2, "after 0.25 s the scene is \"menu\""},
        {"wait-until active panel 0.1\n", 1, "after 0.1 s inactive"},
        {"wait-until inactive title 0.1\n", 1, "after 0.1 s active"},
        {"wait-until inactive nowhere 0.1\n", 1, "there is no such object"},
        {"expect pref visited yes\n", 1, "not set"},
    };
    // The cases can share one scene because none of them changes it: the frames and waits only let
    // time pass.
    for (const auto& c : cases) {
        const auto outcome = run(c.script);
        EXPECT_EQ(outcome.exit_code, engine::kScriptFailed) << c.script;
        EXPECT_EQ(outcome.failed_line, c.line) << c.script;
        EXPECT_NE(outcome.message.find(c.seen), std::string::npos) << outcome.message;
    }
}

// The stored kind decides how the expected text is compared. An int does not accept "5.0", a
// string must match to the character, so "05" is not "5", and "0.1" has to match a stored float
// although 0.1f and the double 0.1 differ.
TEST_F(Driver, PrefsCompareByTheirKind) {
    ASSERT_TRUE(engine_.prefs().set_int("n", 5));
    ASSERT_TRUE(engine_.prefs().set_float("f", 0.1f));
    ASSERT_TRUE(engine_.prefs().set_string("t", "05"));
    EXPECT_EQ(run("expect pref n 5\nexpect pref f 0.1\nexpect pref t 05\n").exit_code, 0);
    const auto outcome = run("expect pref n 5.0\n");
    EXPECT_EQ(outcome.exit_code, engine::kScriptFailed);
    EXPECT_NE(outcome.message.find("holds int \"5\""), std::string::npos) << outcome.message;
    EXPECT_EQ(run("expect pref t 5\n").exit_code, engine::kScriptFailed);
}

TEST_F(Driver, WaitAndFramesAdvanceTheClock) {
    ASSERT_EQ(run("frames 10\nwait 0.5\n").exit_code, 0);
    // The wait lasts 0.5 s at 60 frames a second, which is 30 frames, and the 10 asked for before
    // it make 40.
    EXPECT_EQ(engine_.time().frame_count(), 40u);
    EXPECT_NEAR(engine_.time().real_time(), 40.0 / 60.0, 1e-9);
}

TEST_F(Driver, KeysReachTheFrameAndQuittingEndsTheScript) {
    struct Quitter : engine::Component {
        void on_frame() override {
            if (engine().input().back_key_down()) engine().request_quit();
        }
    };
    engine_.find("ui")->add<Quitter>();
    // The script still passes although the key makes Quitter ask to quit, because no command is
    // left after it.
    EXPECT_EQ(run("frames 1\nkey Escape\n").exit_code, engine::kScriptPassed);
    // The expectation itself would hold, as the scene is still "menu". The run fails because the
    // engine has already been asked to quit.
    const auto outcome = run("expect scene menu\n");
    EXPECT_EQ(outcome.exit_code, engine::kScriptFailed);
    EXPECT_NE(outcome.message.find("quit"), std::string::npos);
}

TEST_F(Driver, DumpWritesTheTreeWithTexts) {
    const auto file = dir_.path() / "tree.json";
    ASSERT_EQ(run("dump " + file.string() + "\n").exit_code, 0);
    std::ifstream in(file);
    const auto tree = nlohmann::json::parse(in);
    EXPECT_EQ(tree["scene"], "menu");
    const auto& ui = tree["objects"][0];
    EXPECT_EQ(ui["name"], "ui");
    EXPECT_EQ(ui["children"][0]["text"], "Menu");
    // 0.5 has an exact binary form, so comparing the float with a double literal is exact.
    EXPECT_EQ(ui["children"][0]["position"][1], 0.5);
    const auto& panel = ui["children"][4];
    EXPECT_EQ(panel["name"], "panel");
    EXPECT_EQ(panel["active"], false);
    // "inner" was never switched off itself; its inactive parent makes this false.
    EXPECT_EQ(panel["children"][0]["active_in_hierarchy"], false);

    // Missing folders are not created, and the failed write ends the script as a failure with a
    // message.
    const auto outcome = run("dump " + (dir_.path() / "no/such/dir/t.json").string() + "\n");
    EXPECT_EQ(outcome.exit_code, engine::kScriptFailed);
    EXPECT_NE(outcome.message.find("cannot write"), std::string::npos);
}

TEST_F(Driver, ScreenshotsGoToTheWriterTheRunWasGiven) {
    // This driver was given no writer, so the command fails instead of being passed over.
    EXPECT_NE(run("screenshot a.png\n").message.find("no screenshot writer"), std::string::npos);

    engine::FixedClock clock;
    // Kept for both runs below, because the writer belongs to the driver.
    engine::ScriptDriver driver(engine_, clock);
    std::vector<std::string> written;
    driver.set_screenshot_writer([&](const std::filesystem::path& file) {
        // A throwing writer must not escape from run: the driver turns the exception into a failed
        // outcome carrying its text.
        if (file == "bad.png") throw std::runtime_error("cannot write bad.png");
        written.push_back(file.string());
    });
    EXPECT_EQ(driver.run(Script::parse("screenshot a.png\nframes 1\n", "s.txt")).exit_code,
              engine::kScriptPassed);
    EXPECT_EQ(written, std::vector<std::string>{"a.png"});
    const auto outcome = driver.run(Script::parse("screenshot bad.png\n", "s.txt"));
    EXPECT_EQ(outcome.exit_code, engine::kScriptFailed);
    EXPECT_NE(outcome.message.find("cannot write bad.png"), std::string::npos);
}

}  // namespace
