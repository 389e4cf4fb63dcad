// The related-clips popup's keyword buttons as Related_vdo_manager lays them out, headless under
// a UI root with the estimated font metrics, so label widths are known numbers: at font size 25 a
// wide character is 25 pixels, any other 13, and a line 36 pixels tall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clips/Related_vdo_manager.h"
#include "platform/base/Log.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/FontMetrics.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/UiRoot.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using engine::GameObject;
using Results = Related_vdo_manager::Results;

constexpr int kFontSize = 25;
// Enters the expected collider height, 36 + 20 = 56.
constexpr int kLineHeight = 36;
// Both colours come from the manager's own constants, so the tests check which button is selected
// and not particular colour values.
const widgets::Color kGrey = Related_vdo_manager::kKeywordBtnColor.to_color();
const widgets::Color kSelected = Related_vdo_manager::kKeywordBtnSelectedColor.to_color();

// Results with nothing but the keyword set. Order is kept and matters: the keyword at index i
// belongs to the button at index i.
Results keywords(const std::vector<std::string>& words) {
    Results results;
    for (const auto& word : words) {
        ExpressionRelated_result_manager result;
        result.keyword = word;
        results.push_back(result);
    }
    return results;
}

class KeywordButtons : public enginetest::EngineTest {
  protected:
    // The font metrics are shared by the whole process. They are installed before `buttons` makes
    // a label, so all widths in these tests come from the estimate.
    KeywordButtons() : root_(widgets::make_ui_root(engine_, "UI Root")) {
        widgets::set_font_metrics(std::make_shared<widgets::EstimatedMetrics>());
    }
    // Takes the estimate out again, so that later tests in the same process do not measure with
    // it.
    ~KeywordButtons() override { widgets::set_font_metrics(nullptr); }

    // `count` buttons as the popup's scene gives them: a background, a left-aligned label
    // reading "# zhongca", the first at `first_x` and the others wherever.
    std::vector<engine::ObjectRef> buttons(int count, float first_x) {
        // The references are in row order, which is the order the layout walks and the order the
        // keywords are matched in.
        std::vector<engine::ObjectRef> refs;
        for (int i = 0; i < count; ++i) {
            GameObject& button = engine_.create_object("sharp_" + std::to_string(i), &root_);
            // The others all start at -500, a place no test expects, so a correct position
            // afterwards shows that the layout moved them.
            button.set_local_position({i == 0 ? first_x : -500.0f, 0.0f, 0.0f});
            // The 150 pixel background differs from the label widths used here, which tells a
            // collider fitted to the label from one fitted to the background.
            button.add<widgets::Sprite>().set_size(150, 50);
            GameObject& text = engine_.create_object("Label", &button);
            auto& label = text.add<widgets::Label>();
            label.set_font_size(kFontSize);
            // With the pivot on the left the text starts at the button's own x. The next button's
            // place and the collider's centre are both reckoned from there.
            label.set_pivot(widgets::Pivot::left);
            label.set_text("# zhongca");
            refs.push_back(button.ref());
        }
        return refs;
    }

    // Looks the child up by name and expects it to exist, so it must not be given a destroyed
    // button.
    static const widgets::Label& label(const engine::ObjectRef& button) {
        return *button->find_child("Label")->get<widgets::Label>();
    }
    // Relative to the UI root, where 0 is the middle of the screen.
    static float x(const engine::ObjectRef& button) { return button->local_position().x; }
    static widgets::Color color(const engine::ObjectRef& button) {
        return button->get<widgets::Sprite>()->color();
    }

    GameObject& root_;
};

TEST_F(KeywordButtons, EachButtonFollowsThePreviousLabelAndGetsAColliderAroundItsOwn) {
    auto row = buttons(4, -300);
    // Three keywords for four buttons, with the second one selected. Each next x is the previous x
    // plus the previous label's width plus 88: -300, -136, 53 and 217. The fourth is hidden for
    // want of a keyword, as 217 is still short of the row's end at 272.
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "朋友们", "吃饭"}), 1);

    // "# 工作" 13 + 13 + 2 x 25 = 76 wide, "# 朋友们" 101; the fourth keeps the scene's label.
    const struct {
        const char* text;
        int width;
        float x;
        bool shown;
    } expected[] = {
        {"# 工作", 76, -300, true},
        {"# 朋友们", 101, -300 + 76 + 88, true},
        {"# 吃饭", 76, -136 + 101 + 88, true},
        {"# zhongca", 117, 53 + 76 + 88, false},
    };
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(label(row[i]).text(), expected[i].text);
        // Stops the test on a wrong width, since the positions and collider sizes below are all
        // derived from it.
        ASSERT_EQ(label(row[i]).width(), expected[i].width);
        EXPECT_FLOAT_EQ(x(row[i]), expected[i].x);
        EXPECT_EQ(row[i]->active_self(), expected[i].shown);
        EXPECT_EQ(color(row[i]), i == 1 ? kSelected : kGrey);
        const auto colliders = row[i]->get_all<widgets::BoxCollider>();
        // The count has to hold before the first collider is read. It is checked on the hidden
        // fourth button too, which gets its collider all the same.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_FALSE(colliders[0]->auto_fit);
        // 20 pixels more at either end of the label: 76 gives 116 and 101 gives 141.
        EXPECT_FLOAT_EQ(colliders[0]->size.x, expected[i].width + 40.0f);
        EXPECT_FLOAT_EQ(colliders[0]->size.y, kLineHeight + 20.0f);
        // Half the width in whole pixels: 101 gives 50.
        EXPECT_FLOAT_EQ(colliders[0]->center.x, static_cast<float>(expected[i].width / 2));
        EXPECT_FLOAT_EQ(colliders[0]->center.y, 0.0f);
    }
}

TEST_F(KeywordButtons, AButtonStartingPastTheRowEndIsHiddenEvenWithAKeyword) {
    // -81 is picked so that the third button lands exactly on the limit: -81 + 76 + 88 = 83, then
    // 83 + 101 + 88 = 272. The fourth comes to 272 + 76 + 88 = 436, beyond it.
    auto row = buttons(4, -81);
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "朋友们", "吃饭", "学习"}),
                                                0);
    EXPECT_FLOAT_EQ(x(row[1]), 83);
    EXPECT_FLOAT_EQ(x(row[2]), 272);  // at the limit: still shown
    EXPECT_FLOAT_EQ(x(row[3]), 436);
    EXPECT_TRUE(row[0]->active_self());
    EXPECT_TRUE(row[1]->active_self());
    EXPECT_TRUE(row[2]->active_self());
    EXPECT_FALSE(row[3]->active_self());
    // Hiding a button does not skip the rest of its layout: it still gets its keyword and the
    // unselected colour.
    EXPECT_EQ(label(row[3]).text(), "# 学习");
    EXPECT_EQ(color(row[0]), kSelected);
    EXPECT_EQ(color(row[3]), kGrey);
}

TEST_F(KeywordButtons, WithoutKeywordsOnlyTheFirstButtonShows) {
    // No result at all and an empty result must lay out alike. Each pass builds its own row, so
    // nothing carries over from the first.
    for (const auto& results : {std::optional<Results>(), std::optional<Results>(Results{})}) {
        auto row = buttons(3, 0);
        Related_vdo_manager::set_intial_keywordBtns(row, results, 5);
        EXPECT_TRUE(row[0]->active_self());
        EXPECT_FALSE(row[1]->active_self());
        EXPECT_FALSE(row[2]->active_self());
        // The hidden buttons are still placed, here after the 117 pixels of the scene's own label.
        EXPECT_FLOAT_EQ(x(row[1]), 117 + 88);
        EXPECT_EQ(label(row[0]).text(), "# zhongca");
        for (const auto& button : row)
            EXPECT_EQ(color(button), kGrey);  // an index past the buttons selects none
    }
}

TEST_F(KeywordButtons, ALaterLayoutMovesTheSelectionAndKeepsOneColliderPerButton) {
    auto row = buttons(3, -300);
    // The first layout hides the second button, so the next one has to show it again and not
    // merely leave it alone.
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作"}), 0);
    EXPECT_FALSE(row[1]->active_self());

    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "朋友们"}), 1);
    EXPECT_TRUE(row[1]->active_self());
    EXPECT_FALSE(row[2]->active_self());
    // The earlier selection must be painted back to grey, or two buttons would look selected.
    EXPECT_EQ(color(row[0]), kGrey);
    EXPECT_EQ(color(row[1]), kSelected);
    // Laying out twice must not pile up colliders on a button.
    for (const auto& button : row)
        EXPECT_EQ(button->get_all<widgets::BoxCollider>().size(), 1u);
}

TEST_F(KeywordButtons, TheColliderTakesTapsOnItsLabelOnly) {
    auto row = buttons(3, -300);
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "朋友们"}), 0);
    frames(1);
    // Screen pixels of the 720 x 1280 screen for a point of the row.
    const auto screen = [](float px) { return engine::Vec2{360.0f + px, 640.0f}; };
    // Gives the object under a point of the row, or null where nothing takes the tap, so that it
    // can be compared with a button's pointer.
    const auto hit = [&](float px) -> GameObject* {
        auto found = engine_.input().hit_test(screen(px));
        return found ? found->object.get() : nullptr;
    };
    // The second label spans -136 .. -35; its collider reaches 20 pixels beyond either end.
    EXPECT_EQ(hit(-136 + 50), row[1].get());
    // The collider is 141 wide and centred 50 from -136, so it runs from -156.5 to -15.5; the
    // probe at -16 lies just inside its right end.
    EXPECT_EQ(hit(-35 + 19), row[1].get());
    // The middle of the first label, whose collider runs from -320 to -204 and so stays clear of
    // the second.
    EXPECT_EQ(hit(-300 + 38), row[0].get());
    EXPECT_EQ(hit(-35 + 30), nullptr);  // between the second collider and the hidden third
}

TEST_F(KeywordButtons, ButtonsPastTheKeywordsAreHiddenByTheirPlaceNotByTheirLabel) {
    // The third and fourth buttons would stand at x = 70 and further right, so it is the missing
    // keywords that hide the third, not the row's end.
    auto row = buttons(4, -300);
    // An earlier layout left a real text on the third button.
    row[2]->find_child("Label")->get<widgets::Label>()->set_text("# 最新");
    // The second keyword reads like the scene's placeholder.
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "zhongca"}), 0);
    EXPECT_EQ(label(row[1]).text(), "# zhongca");
    EXPECT_TRUE(row[1]->active_self()) << "a keyword, whatever it reads";
    EXPECT_EQ(label(row[2]).text(), "# 最新");
    EXPECT_FALSE(row[2]->active_self()) << "past the keywords, whatever it reads";
    EXPECT_FALSE(row[3]->active_self());
}

TEST_F(KeywordButtons, TheLatestButtonIsTheFirstSelectedAndShown) {
    auto row = buttons(3, 0);
    // All start hidden, so the checks below show that the call itself activates the first button
    // and leaves the second hidden with its old text.
    for (const auto& button : row)
        button->set_active(false);
    Related_vdo_manager::set_btn_latest_sharp(row);
    EXPECT_TRUE(row[0]->active_self());
    EXPECT_EQ(label(row[0]).text(), "# 최신 업로드 영상");
    EXPECT_EQ(color(row[0]), kSelected);
    EXPECT_FALSE(row[1]->active_self());
    EXPECT_EQ(label(row[1]).text(), "# zhongca");
}

TEST_F(KeywordButtons, MissingButtonsAreSkipped) {
    // Created before the calls so that it is there to catch their message.
    base::LogCapture log;
    auto row = buttons(3, -300);
    // The vector keeps its length with a dead reference in the middle, so the third button still
    // matches the third keyword although it moves up to the second one's usual place, -136.
    engine_.destroy_immediate(*row[1]);
    Related_vdo_manager::set_intial_keywordBtns(row, keywords({"工作", "朋友们", "吃饭"}), 2);
    // The third follows the first, the nearest button before it.
    EXPECT_FLOAT_EQ(x(row[2]), -300 + 76 + 88);
    EXPECT_EQ(label(row[2]).text(), "# 吃饭");

    // An empty row and a row whose first reference is null must both return without touching a
    // button.
    Related_vdo_manager::set_btn_latest_sharp({});
    Related_vdo_manager::set_btn_latest_sharp({engine::ObjectRef()});
    EXPECT_TRUE(log.contains("no keyword button for the latest uploads"));
}

}  // namespace
