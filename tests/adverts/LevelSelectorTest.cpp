// The level selector: the stored level and its conversion, a level button choosing each level
// and starting the list afresh, the slide animations with their blocker, and the news label's
// pass while the overlay shows.
#include "adverts/LevelSelector.h"

#include <gtest/gtest.h>

#include "adverts/LevelSelector_manager.h"
#include "core/ListDataSet.h"
#include "platform/engine/PrefStore.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertListHeader.h"

namespace {

using Level = Pelto_Statics::SELECTED_LEVEL;

// Opens the advert list's header with its selector on request. Loading is left to open_list() and
// not the constructor, so a test can store a level first and so choose whether the overlay shows
// at the start.
class LevelSelectorTest : public popuptest::PopupTest {
  protected:
    void open_list() {
        testkit::register_advert_list_header(engine_, header_);
        engine_.load_scene("1_List");
        frames(1);
    }
    engine::GameObject& overlay() { return header_.level_selector->object(); }
    engine::GameObject& news() { return *header_.level_selector->label_news; }
    engine::PrefStore& prefs() { return engine_.prefs(); }

    testkit::AdvertListHeader header_;
    LevelSelector selector_;
};

// Two questions are asked of the same text. A level counts as saved unless the text is missing or
// "nothing", while the level itself needs an exact match and otherwise falls back to LEVEL1. So
// "level4", "Level2" and an empty text are saved levels that read as LEVEL1.
TEST_F(LevelSelectorTest, TheStoredTextGivesTheLevel) {
    EXPECT_FALSE(selector_.do_we_have_saved_level());
    EXPECT_EQ(selector_.get_last_savedLevel(), Level::LEVEL1);
    const struct {
        const char* stored;
        bool saved;
        Level level;
    } cases[] = {
        {"level1", true, Level::LEVEL1},   {"level2", true, Level::LEVEL2},
        {"level3", true, Level::LEVEL3},   {"level4", true, Level::LEVEL1},
        {"Level2", true, Level::LEVEL1},   {"", true, Level::LEVEL1},
        {"nothing", false, Level::LEVEL1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs().set_string(LevelSelector::kSavedLevelKey, c.stored);
        EXPECT_EQ(selector_.do_we_have_saved_level(), c.saved);
        EXPECT_EQ(selector_.get_last_savedLevel(), c.level);
    }
    EXPECT_EQ(selector_.level_converTor(Level::LEVEL1), ListDataSet::Level::LEVEL1);
    EXPECT_EQ(selector_.level_converTor(Level::LEVEL2), ListDataSet::Level::LEVEL2);
    EXPECT_EQ(selector_.level_converTor(Level::LEVEL3), ListDataSet::Level::LEVEL3);
    // A value outside the enum converts to ERROR, unlike unknown stored text, which becomes
    // LEVEL1.
    EXPECT_EQ(selector_.level_converTor(static_cast<Level>(7)), ListDataSet::Level::ERROR);
}

TEST_F(LevelSelectorTest, EachLevelButtonStoresItsLevelAndStartsTheListAfresh) {
    const struct {
        const char* button;
        const char* stored;
        Level level;
    } cases[] = {{"onClick_level1", "level1", Level::LEVEL1},
                 {"onClick_level2", "level2", Level::LEVEL2},
                 {"onClick_level3", "level3", Level::LEVEL3}};
    open_list();
    EXPECT_TRUE(header_.level_selector->rootObj->active_self()) << "a first run shows it";
    EXPECT_TRUE(Pelto_Statics::is_showing_selector);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // After the first round a level is saved and the list opens without the overlay, so it has
        // to be shown again before its button can be tapped.
        header_.level_selector->show();
        // Starts from another mode, so the check for ALL shows that the button resets it.
        Pelto_Statics::show_list_mode = Pelto_Statics::SHOW_LIST_MODE::LIKE;
        // Taken before the tap, so each round checks for exactly one rebuild whatever the earlier
        // rounds added.
        const int builds = header_.builds;
        drive(std::string("tap ") + c.button + "\nframes 2\n");
        EXPECT_EQ(prefs().get_string(LevelSelector::kSavedLevelKey), c.stored);
        EXPECT_EQ(Pelto_Statics::selectedLevel, c.level);
        EXPECT_EQ(Pelto_Statics::show_list_mode, Pelto_Statics::SHOW_LIST_MODE::ALL);
        EXPECT_EQ(header_.builds, builds + 1) << "the list starts again";
        EXPECT_FALSE(header_.level_selector->rootObj->active_self())
            << "with a saved level the list opens without the selector";
    }
}

TEST_F(LevelSelectorTest, SlidesBlockTapsUntilTheyEnd) {
    open_list();
    LevelSelector_manager& manager = *header_.level_selector;
    engine::GameObject& blocker = *manager.btn_blocker;
    EXPECT_FALSE(blocker.active_self());

    // The routine runs up to its first wait inside start_routine, so the flag and the blocker can
    // be checked without a frame in between.
    manager.start_routine(manager.IEnum_unshow_withAni());
    // The flag drops when the slide begins, while rootObj goes inactive only at its end. Code that
    // reads the flag sees the selector as closed during the whole slide.
    EXPECT_FALSE(Pelto_Statics::is_showing_selector);
    EXPECT_TRUE(blocker.active_self());
    // The extra 0.05 s leaves room for the frame that finishes the slide and releases the blocker.
    run_for(LevelSelector_manager::kSlideSeconds + 0.05);
    EXPECT_FLOAT_EQ(overlay().local_position().y, LevelSelector_manager::kHiddenY);
    EXPECT_FALSE(blocker.active_self());
    EXPECT_FALSE(manager.rootObj->active_self());

    drive("frames 1\n");
    // Sent by method name to the overlay's object, which must stay active while rootObj is hidden
    // for the message to arrive.
    overlay().send_message("reshow");
    EXPECT_TRUE(Pelto_Statics::is_showing_selector);
    EXPECT_TRUE(manager.rootObj->active_self());
    EXPECT_TRUE(blocker.active_self());
    // Stops halfway, where the overlay must be strictly between its two positions and taps are
    // still blocked.
    run_for(LevelSelector_manager::kSlideSeconds / 2);
    EXPECT_GT(overlay().local_position().y, LevelSelector_manager::kHiddenY);
    EXPECT_LT(overlay().local_position().y, LevelSelector_manager::kShownY);
    EXPECT_TRUE(blocker.active_self());
    run_for(LevelSelector_manager::kSlideSeconds / 2 + 0.05);
    EXPECT_FLOAT_EQ(overlay().local_position().y, LevelSelector_manager::kShownY);
    EXPECT_FALSE(blocker.active_self());
}

TEST_F(LevelSelectorTest, TheNewsLabelPassesWhileTheOverlayShowsAndWaitsWhileHidden) {
    // A saved level makes the list open with the overlay hidden, which is the waiting state this
    // test starts from.
    prefs().set_string(LevelSelector::kSavedLevelKey, "level2");
    open_list();
    LevelSelector_manager& manager = *header_.level_selector;
    ASSERT_FALSE(manager.rootObj->active_self());
    // Far longer than one poll, so a label that did not wait for the overlay would have left its
    // start by now.
    run_for(3.0);
    EXPECT_FLOAT_EQ(news().local_position().x, LevelSelector_manager::kNewsStartX);
    EXPECT_FLOAT_EQ(news().local_position().y, LevelSelector_manager::kNewsLowY);

    manager.show();
    // Adds up to 0.55 s. By then the label is at its full height and already moving left, so the
    // slide does not wait for the rise to end.
    run_for(0.2 + 0.1 + 0.2 + 0.05);  // the next poll, the start delay, the rise
    EXPECT_FLOAT_EQ(news().local_position().y, LevelSelector_manager::kNewsHighY);
    EXPECT_LT(news().local_position().x, LevelSelector_manager::kNewsStartX);
    run_for(11.0);
    const float halfway =
        (LevelSelector_manager::kNewsStartX + LevelSelector_manager::kNewsEndX) / 2;
    // Halfway through in time should be halfway in distance. The tolerance covers the moment at
    // which the slide began within the 0.55 s above.
    EXPECT_NEAR(news().local_position().x, halfway, 30.0f) << "a steady 22 s slide";
    run_for(11.0);
    EXPECT_FLOAT_EQ(news().local_position().x, LevelSelector_manager::kNewsEndX);
    // Hidden now: once this pass is over the label waits at its start for the overlay.
    manager.unshow();
    // Covers the pause at the end of the pass, the return to the start and several more polls,
    // during which the hidden overlay must keep the label still.
    run_for(0.5 + 3.0);
    EXPECT_FLOAT_EQ(news().local_position().x, LevelSelector_manager::kNewsStartX)
        << "back at the start, waiting for the overlay";
    EXPECT_FLOAT_EQ(news().local_position().y, LevelSelector_manager::kNewsLowY);
}

}  // namespace
