// The ticker of the advert list: it waits for the catalogue's count, then scrolls the message
// pass after pass, resumes an interrupted pass where it stood for the rest of its time, runs
// either way, and keeps still when its start and target are one x.
#include "adverts/NewsObj_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "adverts/scenes/ListHeaderParts.h"
#include "core/Pelto_Statics.h"
#include "platform/widgets/Label.h"
#include "tests/core/PopupTestSupport.h"

namespace {

class NewsTicker : public popuptest::PopupTest {
  protected:
    // A ticker over a pass from `start` to `target` taking `seconds`.
    NewsObj_manager& ticker(float start, float target, float seconds) {
        NewsObj_manager& made = advert_list_parts::place_news_ticker(ui_root());
        made.absolute_startX = start;
        made.absolute_targetX = target;
        made.time = seconds;
        label_ = made.labelObj->get<widgets::Label>();
        return made;
    }
    float x() const { return label_->object().local_position().x; }
    // Leaves the scene and comes back, as a list reload does.
    NewsObj_manager& reload(float start, float target, float seconds) {
        engine_.destroy_immediate(*ui_root_);
        ui_root_ = nullptr;
        frames(1);
        return ticker(start, target, seconds);
    }

    widgets::Label* label_ = nullptr;
};

TEST_F(NewsTicker, WaitsForTheCountThenShowsTheMessageWithIt) {
    NewsObj_manager& news = ticker(1000, -1000, 40);
    const std::string scene_text = label_->text();
    run_for(5.0);
    EXPECT_EQ(label_->text(), scene_text) << "the scene's text until the catalogue is counted";
    EXPECT_FLOAT_EQ(x(), 1000.0f);
    Pelto_Statics::all_content_count = 13;
    frames(2);
    EXPECT_EQ(label_->text().rfind("현재 전체 컨테츠 수: 13개 ", 0), 0u) << label_->text();
    EXPECT_EQ(label_->text().find('@'), std::string::npos);
    run_for(10.0);
    EXPECT_NEAR(x(), 500.0f, 10.0f) << "a quarter of a 40 s pass";
    // Kept every second frame: at most two frames behind.
    EXPECT_NEAR(Pelto_Statics::newsObj_local_x, x(), 2 * 50.0f / 60.0f + 0.01f)
        << "the position is kept";
    (void)news;
}

TEST_F(NewsTicker, APassResumedHalfwayRunsTheRestOfItsTime) {
    Pelto_Statics::all_content_count = 13;
    ticker(1000, -1000, 40);
    frames(1);
    run_for(20.0);
    const float stood = Pelto_Statics::newsObj_local_x;
    ASSERT_NEAR(stood, 0.0f, 10.0f);
    NewsObj_manager& again = reload(1000, -1000, 40);
    EXPECT_NEAR(again.calcurate_aniTime(), 40.0f * (1000.0f + stood) / 2000.0f, 0.01f);
    frames(1);
    EXPECT_NEAR(x(), stood, 2.0f) << "it resumes where it stood";
    run_for(19.0);
    EXPECT_LT(x(), -850.0f) << "nearly at the target after 19 s of the 20";
    EXPECT_GT(x(), -1000.0f);
    run_for(1.5);
    // The pass ended about 20 s after the resume, and the next one began at the start.
    EXPECT_GT(x(), 900.0f);
    run_for(19.5);
    EXPECT_NEAR(x(), 0.0f, 15.0f) << "the next pass takes the whole 40 s";
}

TEST_F(NewsTicker, APassRunsEitherWayAndStillWhenStartIsTarget) {
    Pelto_Statics::all_content_count = 3;
    ticker(-500, 500, 10);
    run_for(5.0);
    EXPECT_NEAR(x(), 0.0f, 10.0f) << "left to right, steadily";
    run_for(5.5);
    EXPECT_LT(x(), -400.0f) << "at the target it starts again from the start";

    Pelto_Statics::newsObj_local_x = NewsObj_manager::kNoPosition;
    NewsObj_manager& still = reload(200, 200, 10);
    Pelto_Statics::newsObj_local_x = 150.0f;
    const float rest = still.calcurate_aniTime();
    EXPECT_FALSE(std::isnan(rest));
    EXPECT_FLOAT_EQ(rest, 0.0f);
    Pelto_Statics::newsObj_local_x = NewsObj_manager::kNoPosition;
    run_for(3.0);
    EXPECT_FLOAT_EQ(x(), 200.0f);
    EXPECT_FLOAT_EQ(Pelto_Statics::newsObj_local_x, 200.0f);
}

}  // namespace
