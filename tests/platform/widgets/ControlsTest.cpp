/*
 * Runs toggles, text inputs and a progress bar inside an engine and checks the state a user or a
 * script would see. The fixture adds a message recorder and a builder for labelled input fields,
 * and each test builds its own widgets from these. Injected text and keys are followed by a frame
 * before values are read, because the widgets take input from the engine and not from the
 * injecting call. Script runs go through the same engine and find objects by name.
 */
#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"

namespace {

using engine::GameObject;

class Controls : public widgettest::WidgetTest {
  protected:
    // The recorder appends to inbox_, which the tests compare as a whole, so an unexpected extra
    // message fails them too.
    Controls() : handler_(make("handler")) { handler_.add<widgettest::Inbox>(inbox_); }
    GameObject& handler_;

    // The y offset must keep two fields from overlapping: at 60 high, 0 and -200 leave a wide gap,
    // so a tap hits just one. The label is named after the field plus "_label", and the driver
    // test relies on that name.
    widgets::TextInput& input(const std::string& name, float y) {
        GameObject& field = button(name, 0, y, 300, 60, 1, nullptr, "");
        auto& in = field.add<widgets::TextInput>();
        in.label = &make(name + "_label", 0, 0, &field).add<widgets::Label>();
        in.default_text = "코드를 입력하세요";
        return in;
    }
};

TEST_F(Controls, AToggleFlipsOnAClickShowsItsCheckmarkAndReportsEachChange) {
    GameObject& box = button("toggle_is_test", 0, 0, 60, 60, 1, nullptr, "");
    GameObject& mark = make("mark", 0, 0, &box);
    auto& toggle = box.add<widgets::Toggle>();
    toggle.checkmark = &mark;
    toggle.on_change.set_target(&handler_);
    toggle.on_change.set_method("onChange");
    frames(1);
    EXPECT_FALSE(mark.active_self());
    tap(at(0, 0));
    EXPECT_TRUE(toggle.value());
    EXPECT_TRUE(mark.active_self());
    toggle.set_value(true);  // no change, no message
    tap(at(0, 0));
    EXPECT_FALSE(toggle.value());
    EXPECT_FALSE(mark.active_self());
    // Two taps give two entries. A third would mean that setting a toggle to the value it already
    // has was reported.
    EXPECT_EQ(inbox_, (std::vector<std::string>{"onChange from toggle_is_test at handler",
                                                "onChange from toggle_is_test at handler"}));
}

TEST_F(Controls, ATextInputTakesTypingWhileSelected) {
    auto& field = input("input_keyword", 0);
    auto& other = input("other", -200);
    frames(1);
    EXPECT_EQ(field.label->text(), "코드를 입력하세요");
    engine::Input& keys = engine_.input();
    keys.inject_text("ignored");  // nothing is selected yet
    frames(1);
    tap(at(0, 0));
    EXPECT_TRUE(field.selected());
    // Both pieces arrive before the same frame and must be joined in order, giving "code학".
    keys.inject_text("cod");
    keys.inject_text("e학");
    frames(1);
    EXPECT_EQ(field.value(), "code학");
    // Backspace removes a whole character: 학 is three bytes in UTF-8, and removing one byte would
    // leave broken text.
    keys.inject_key_down("Backspace");
    frames(1);
    keys.inject_key_up("Backspace");
    EXPECT_EQ(field.value(), "code");
    EXPECT_EQ(field.label->text(), "code");
    tap(at(0, -200));  // the press selects the other one and leaves this one
    EXPECT_FALSE(field.selected());
    EXPECT_TRUE(other.selected());
    keys.inject_text("x");
    // Text and Return land in one frame. The "x" must still be kept although Return ends the
    // selection.
    keys.inject_key_down("Return");
    frames(1);
    EXPECT_EQ(other.value(), "x");
    EXPECT_FALSE(other.selected());
    tap(at(0, 0));
    tap(at(300, 500));  // a press on nothing leaves it too
    EXPECT_FALSE(field.selected());

    // The limit counts characters, not bytes: four Hangul or Han characters are cut to three. It
    // applies to a value set from code, with the field not selected.
    field.character_limit = 3;
    field.set_value("학습중문");
    EXPECT_EQ(field.value(), "학습중");
}

TEST_F(Controls, TheDriverTypesIntoInputsAndReadsThem) {
    input("input_hidden_forAdminOpen", 0);
    engine::FixedClock clock;
    const auto outcome =
        engine::ScriptDriver(engine_, clock)
            .run(engine::Script::parse("type input_hidden_forAdminOpen code 7310\n"
                                       "expect text input_hidden_forAdminOpen code 7310\n"
                                       "expect text input_hidden_forAdminOpen_label code 7310\n"
                                       "type input_hidden_forAdminOpen_label x\n",
                                       "t.txt"));
    EXPECT_EQ(outcome.failed_line, 4);  // a label takes no typing
    EXPECT_NE(outcome.message.find("takes no typing"), std::string::npos);
}

TEST_F(Controls, AMaskedInputShowsNoneOfItsValue) {
    auto& field = input("input_hidden_forAdminOpen", 0);
    field.mask = "●";
    frames(1);
    EXPECT_EQ(field.label->text(), "코드를 입력하세요");
    // Typing from code needs no selection. The mask is repeated per character, so "ro학", five
    // bytes long, shows three marks.
    field.type_text("ro학");
    EXPECT_EQ(field.value(), "ro학");
    EXPECT_EQ(field.label->text(), "●●●");
    EXPECT_EQ(field.shown_text(), "●●●");
    engine::FixedClock clock;
    // The script reads the shown text, not the value. Four marks, not seven, show that typing
    // replaced the earlier "ro학".
    const auto outcome =
        engine::ScriptDriver(engine_, clock)
            .run(engine::Script::parse("type input_hidden_forAdminOpen code\n"
                                       "expect text input_hidden_forAdminOpen ●●●●\n",
                                       "t.txt"));
    EXPECT_EQ(outcome.exit_code, engine::kScriptPassed) << outcome.message;
}

TEST_F(Controls, AProgressBarFillsItsForegroundAndTheUiRootFollowsTheScreen) {
    GameObject& bar = make("uiProgressBar");
    auto& progress = bar.add<widgets::ProgressBar>();
    auto& fill = make("fill", 0, 0, &bar).add<widgets::Sprite>();
    progress.foreground = &fill;
    progress.set_value(0.25f);
    EXPECT_EQ(fill.fill_amount(), 0.25f);
    progress.set_value(3.0f);
    EXPECT_EQ(progress.value(), 1.0f);
    progress.set_value(-1.0f);
    EXPECT_EQ(fill.fill_amount(), 0.0f);

    // The root's scale is 2 divided by the screen height; a new screen size shows in it after a
    // frame has run.
    EXPECT_FLOAT_EQ(root_.local_scale().x, 2.0f / 1280.0f);
    engine_.set_screen(engine::Screen(1080, 1920));
    frames(1);
    EXPECT_FLOAT_EQ(root_.local_scale().y, 2.0f / 1920.0f);
}

}  // namespace
