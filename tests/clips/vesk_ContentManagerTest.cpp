// The clip player controller as a state machine over time: the scene "2_Study_vesk" built
// headless, the clip played by the simulated player (its position grows with the frame's game
// time times the speed; seeks land after a set number of frames), driven frame by frame on the
// virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "clips/universe_vdo_time_manager.h"
#include "core/OneBtn_popupManager.h"
#include "platform/base/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/Clipboard.h"
#include "platform/widgets/Sprite.h"
#include "tests/clips/StudySceneTestSupport.h"

namespace {

using namespace studytest;
using SubFuncs = SubFuncs_veskContentManager;
// The controller's marker for no section, shared by the section lookup and by the indices of the
// target, current and repeat sections, so each check below can compare against one name.
constexpr int kNone = vesk_ContentManager::kNoSection;

// ---- the section of a play position ---------------------------------------------------------

TEST(SectionMapping, PositionsToSections) {
    // Two sections with a gap from 5 to 8, whose middle is 6.5. The cases on either side of that
    // value test which edge is nearer.
    const Sections two = {section(3, 5), section(8, 10)};
    const Sections one = {section(3, 5)};
    const Sections three = {section(1, 2), section(4, 6), section(6, 9)};
    struct Case {
        const Sections* sections;
        double t;
        int expected;
    };
    // A position in a gap goes to the section whose edge is nearer. In the last row 2.9 is 0.9
    // past the end at 2 and 1.1 short of the start at 4, so section 0 wins; at 3.1 the distances
    // swap and section 1 wins. Positions before the first start count as section 0, while those
    // after the last end count as none, except when there is one section.
    const Case cases[] = {
        {&two, 2.0, 0},                    // before the first start
        {&two, 3.0, 0},                    // both ends belong to the section
        {&two, 5.0, 0},   {&two, 6.4, 0},  // nearer the end of section 0 (1.4 against 1.6)
        {&two, 6.5, 0},                    // a tie stays with the earlier section
        {&two, 6.6, 1},   {&two, 8.0, 1},   {&two, 10.0, 1}, {&two, 10.2, kNone},  // after the end
        {&one, 0.0, 0},   {&one, 50.0, 0},  // one section is the section everywhere
        {&three, 6.0, 1},                   // shared end: the first section holding it
        {&three, 2.9, 0}, {&three, 3.1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubFuncs::areWe_in_anySection(*c.sections, c.t), c.expected) << "t = " << c.t;
    // The empty list is tested apart because a single section matches everywhere. With no sections
    // the lookup must give the marker instead of index 0, which would point past the list.
    EXPECT_EQ(SubFuncs::areWe_in_anySection({}, 1.0), kNone);
}

// This lookup differs from the one above in two ways: a valid current section wins over the
// position, and a position after the last end still finds a section.
TEST(SectionMapping, ClosestSectionAndTheEnd) {
    const Sections two = {section(3, 5), section(8, 10)};
    // The position 3.5 lies inside section 0, yet the answer is 1, because the current section is
    // taken before any distance is compared.
    EXPECT_EQ(SubFuncs::get_closet_section(two, 1, 3.5), 1) << "a current section stays";
    // At 12.0 the nearest edge is the end at 10, so section 1 is found where areWe_in_anySection
    // gives no section for positions after the last end.
    EXPECT_EQ(SubFuncs::get_closet_section(two, kNone, 12.0), 1);
    EXPECT_EQ(SubFuncs::get_closet_section(two, kNone, 6.5), 0) << "equal: the first";
    EXPECT_EQ(SubFuncs::get_closet_section(two, kNone, 2e6), kNone) << "nothing that near";
    // The last end still belongs to its section, so 10.0 is not outside and 10.01 is. This agrees
    // with the mapping above, where 10.0 gives section 1.
    EXPECT_FALSE(SubFuncs::is_out_of_end_of_sections(two, 10.0));
    EXPECT_TRUE(SubFuncs::is_out_of_end_of_sections(two, 10.01));
    EXPECT_EQ(SubFuncs::millSec_to_sec(2500), 2.5);
    EXPECT_EQ(SubFuncs::sec_to_millSec(2.5), 2500);
}

// ---- before the video plays -----------------------------------------------------------------

// The automatic first repeat would switch repeat on once a clip passes 5 s; administration mode
// on the desktop skips it, so each test decides about repeat itself.
class Player : public StudySceneTest {
  protected:
    Player() { vesk_Statics::is_admin_mode_UI = true; }
};

TEST_F(Player, CommandsWaitForTheVideoWithTheLoadingToast) {
    video::SimulatedSource never = clip();
    // The simulated clip opens but does not begin to play, which holds the controller in its
    // loading state for the whole test.
    never.never_starts = true;
    open_playing(evenly(3, 1, 2, 1), never);
    frames(30);
    EXPECT_EQ(section_label(), "1 / 3");
    EXPECT_FALSE(cm().btn_vdo_speed->active_self()) << "the speed button waits for the video";
    EXPECT_TRUE(cm().loadingObj->active_self());
    using Command = void (vesk_ContentManager::*)();
    // The array's element type takes no arguments, which also picks the right overload of
    // OnClick_repeat, since that method can be called with a section index as well.
    const Command commands[] = {&vesk_ContentManager::OnClick_repeat,
                                &vesk_ContentManager::onClick_go_left,
                                &vesk_ContentManager::onClick_go_right};
    for (Command command : commands) {
        (cm().*command)();
        EXPECT_EQ(message_text(), "유튜브 영상을 불러오고 있습니다.");
        // The three commands run with no frame in between, so the count shows that a repeated
        // message does not pile up even within one frame.
        EXPECT_EQ(count_named(SubFuncs::kMsgObjName), 1) << "one message at a time";
    }
    // Pause is refused as well. The play flag stays true, so the clip will play once it is ready,
    // and none of the refused commands leaves a repeat state or a target behind to act later.
    cm().OnClick_pause(nullptr);
    EXPECT_TRUE(cm().is_playing_vdo);
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::CAN_CALL);
    EXPECT_EQ(cm().target_section_index, kNone);
    EXPECT_EQ(effect_text(), "") << "no effect toast while loading";

    // The message language is looked up when the message is made, so changing the mode in the open
    // scene is enough for the next command.
    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    cm().onClick_go_right();
    EXPECT_EQ(message_text(), "The video is being loaded.");
}

TEST_F(Player, TheStartSeeksToTheFirstSectionAndShowsTheSpeedButton) {
    open_playing({section(4, 6), section(7, 9)});
    until_prepared();
    EXPECT_TRUE(cm().is_vdo_started);
    EXPECT_TRUE(cm().is_call_start_timeA);
    EXPECT_FALSE(cm().loadingObj->active_self());
    EXPECT_TRUE(cm().btn_vdo_speed->active_self());
    // The seek is asked for during a frame and the position is read after later ones, so a couple
    // of frames pass first. The clip already plays on meanwhile, hence the tolerance of three
    // frames.
    frames(2);
    EXPECT_NEAR(position(), 4.0, 3 * kFrame) << "the video starts at section 1";
    EXPECT_EQ(section_label(), "1 / 2");
}

// The video and the section list can arrive in either order. is_vdo_started and
// is_call_start_timeA are separate flags so that the first seek stays pending until there is a
// section to seek to.
TEST_F(Player, AStartBeforeTheSectionsWaitsForThem) {
    source(clip());
    open_scene();
    player().open(kClipLink);
    // The scene is opened without sections and the player is started directly. An assertion is
    // used because the later checks mean nothing if the video has not started.
    ASSERT_TRUE(frames_until([&] { return cm().is_vdo_started; }, 300));
    frames(30);
    EXPECT_FALSE(cm().is_call_start_timeA) << "no section to seek to yet";
    EXPECT_GT(position(), 0.3) << "the video plays meanwhile";
    // The list is swapped in as a whole through a shared pointer to constant data. Its start at 20
    // is far from anything reached by plain play, so arriving there can come only from the pending
    // seek.
    cm().sectionDBs = std::make_shared<const Sections>(Sections{section(20, 22)});
    frames(3);
    EXPECT_TRUE(cm().is_call_start_timeA);
    EXPECT_NEAR(position(), 20.0, 3 * kFrame);
}

// ---- free play ------------------------------------------------------------------------------

TEST_F(Player, FreePlayFollowsThePositionAndLoopsToSectionZeroAfterAWait) {
    open_playing(evenly(3, 1, 2, 1));  // 1-3, 4-6, 7-9
    until_prepared();
    ASSERT_TRUE(play_until(4.5));
    frames(1);
    EXPECT_EQ(section_label(), "2 / 3");
    EXPECT_EQ(cm().current_section_index, 1);

    // The last section ends at 9. Passing that end in free play puts 0 in the label and starts the
    // loop back to the first section.
    ASSERT_TRUE(frames_until([&] { return section_label() == "0 / 3"; }, 400));
    const double looped_at = engine_.time().real_time();
    // The position is already back at 1 while the label still shows 0 / 3. The seek comes first
    // and the label follows after the wait, so the label alone does not tell where the video is.
    frames(2);
    EXPECT_NEAR(position(), 1.0, 3 * kFrame) << "back to section 0's start";
    ASSERT_TRUE(frames_until([&] { return section_label() != "0 / 3"; }, 200));
    EXPECT_EQ(section_label(), "1 / 3");
    // The wait is measured from the frame on which 0 / 3 first appeared, with three frames allowed
    // for noticing both changes.
    EXPECT_NEAR(engine_.time().real_time() - looped_at, 1.0, 3 * kFrame)
        << "the label holds 0 / N for the second of the wait";
}

TEST_F(Player, ThePositionAdvancesWithTheSpeed) {
    // Sections of 20 seconds keep the measured second well inside the first one, so no jump
    // disturbs the difference between the two positions.
    open_playing(evenly(3, 1, 20, 1));
    until_prepared();
    cm().onClick_vdo_speed();
    EXPECT_EQ(cm().vdo_speed, vesk_ContentManager::VDO_SPEED::S0_7);
    // The button says X 0.7 while the player runs at 0.76. The label and the real rate are
    // separate values, so one second of play moves the position by 0.76 and not by 0.7.
    EXPECT_DOUBLE_EQ(player().speed(), 0.76);
    EXPECT_EQ(cm().btn_vdo_speed->find_child("Label")->get<widgets::Label>()->text(), "X 0.7");
    const double from = position();
    run_for(1.0);
    EXPECT_NEAR(position() - from, 0.76, 2 * kFrame);
    // The speed has two steps here: a second click returns to normal instead of going on to a
    // third speed.
    cm().onClick_vdo_speed();
    EXPECT_DOUBLE_EQ(player().speed(), 1.0);
    EXPECT_EQ(cm().btn_vdo_speed->find_child("Label")->get<widgets::Label>()->text(), "X 1");
}

// ---- section repeat -------------------------------------------------------------------------

struct RepeatEndCase {
    const char* name;
    Sections sections;
    // How many frames pass between asking for a seek and the position changing. Until then the old
    // position is still reported, and it is still past the section's end.
    int seek_latency_frames;
    // Copied to is_comeFrom_pushSentence, which makes the section loop without the pause at its
    // end.
    bool from_push_sentence;
    // Half a second before the section's start, but not below zero: a start at 3 gives 2.5, and a
    // start at 0.3 gives 0 instead of -0.2.
    double lead_in_at;  // where the video goes when the section ends
    bool pauses;
};

// One test body runs for each row below. The rows vary the seek delay, the floor at zero and the
// pause, while the order of events at the section's end stays the same.
class RepeatEnd : public StudySceneTest, public ::testing::WithParamInterface<RepeatEndCase> {
  protected:
    RepeatEnd() { vesk_Statics::is_admin_mode_UI = true; }  // no automatic first repeat
};

TEST_P(RepeatEnd, TheSectionLoopsWithItsLeadInAndPause) {
    const RepeatEndCase& c = GetParam();
    open_playing(c.sections, clip(120, c.seek_latency_frames));
    until_prepared();
    // Set after the clip is ready and before repeat is switched on, so the first end of the
    // section already follows the chosen rule.
    cm().is_comeFrom_pushSentence = c.from_push_sentence;
    cm().OnClick_repeat(0);
    ASSERT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
    const Section_DBs& s = c.sections[0];

    // Up to the end of the section, then the jump back.
    ASSERT_TRUE(play_until(s.timeB, 30));
    // With a delayed seek the position goes on past the end for some frames. The test therefore
    // waits for it to drop below the end before comparing it with the lead-in.
    ASSERT_TRUE(frames_until([&] { return position() < s.timeB; }, 60)) << "no jump back";
    EXPECT_NEAR(position(), c.lead_in_at, 1.5 * kFrame);
    if (c.pauses) {
        // is_keeping_noise is true while the controller holds the video at the lead-in. It is
        // given a few frames to appear, because the jump may be seen before the pause begins.
        ASSERT_TRUE(frames_until([&] { return cm().is_keeping_noise; }, 5));
        const double paused_at = engine_.time().real_time();
        // Commands are ignored while it pauses.
        cm().onClick_go_right();
        // The commands given here must leave no trace: no target is stored for later and the
        // repeated section stays 0, so nothing moves once the pause ends.
        cm().onClick_go_left();
        cm().OnClick_pause(nullptr);
        EXPECT_EQ(cm().target_section_index, kNone);
        EXPECT_EQ(cm().repeat_section_index, 0);
        bool played = false;
        // Starts at a value that no position can have. If the loop never sees a paused frame, the
        // comparison with the lead-in fails instead of passing unnoticed.
        double last_paused_position = -1;
        // The limit of three seconds ends the loop if the pause does not, and the check of its
        // length then fails rather than the test hanging.
        while (cm().is_keeping_noise && engine_.time().real_time() - paused_at < 3) {
            frames(1);
            // Both flags are asked because playing may be switched back on in the frame that ends
            // the pause. Such a frame does not belong to the pause and must not count as the video
            // having played.
            if (cm().is_keeping_noise && !cm().is_playing_vdo) {
                played = played || player().is_playing();
                last_paused_position = position();
            }
        }
        EXPECT_FALSE(played) << "the video stays paused during the pause";
        EXPECT_NEAR(last_paused_position, c.lead_in_at, 1e-4) << "nothing played meanwhile";
        EXPECT_NEAR(engine_.time().real_time() - paused_at,
                    vesk_ContentManager::kRepeatPauseSeconds, 3 * kFrame);
    } else {
        EXPECT_FALSE(cm().is_keeping_noise);
        // Without the pause the jump is still marked as under way. The flag stays on through the
        // lead-in and is cleared once the position has reached the section again, as checked
        // below.
        EXPECT_TRUE(cm().is_calling_repeatSection);
    }
    // The lead-in plays into the section, which then counts as settled.
    ASSERT_TRUE(play_until(s.timeA + 0.2, 5));
    frames(2);
    EXPECT_FALSE(cm().is_calling_repeatSection);
    EXPECT_TRUE(cm().is_playing_vdo);
    // One finished loop has been counted. The count matters because the fifth loop releases assets
    // and sets it back to zero.
    EXPECT_EQ(cm().refresh_time, 1);
}

// The first two rows expect the same lead-in although their seeks land 0 and 4 frames late, so the
// delay must not shift the target. The row names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatEnd,
    ::testing::Values(
        RepeatEndCase{"half_a_second_before", {section(3, 5), section(8, 10)}, 0, false, 2.5, true},
        RepeatEndCase{"seeks_land_late", {section(3, 5), section(8, 10)}, 4, false, 2.5, true},
        RepeatEndCase{"floor_at_zero", {section(0.3f, 2), section(3, 4)}, 0, false, 0.0, true},
        RepeatEndCase{
            "pushed_sentence_no_pause", {section(3, 5), section(8, 10)}, 0, true, 2.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Player, APauseAtTheSectionEndKeepsAPausedVideoPaused) {
    open_playing({section(3, 5), section(8, 10)});
    until_prepared();
    cm().OnClick_repeat(0);
    ASSERT_TRUE(play_until(4.0, 10));
    cm().OnClick_pause(nullptr);
    frames(2);
    ASSERT_FALSE(player().is_playing());
    // The learner's pause and the section's end come together.
    player().seek(5.2);
    // The position 5.2 is past the end at 5, so the end rule applies even though the video is
    // paused. It seeks to the lead-in and starts its own pause on top of the learner's.
    ASSERT_TRUE(frames_until([&] { return cm().is_keeping_noise; }, 10));
    bool played = false;
    while (cm().is_keeping_noise) {
        frames(1);
        played = played || player().is_playing();
    }
    // The frames after the pause matter most: this is when the controller would normally resume,
    // and a late resume would show only here.
    frames(30);
    EXPECT_FALSE(played);
    EXPECT_FALSE(player().is_playing()) << "the learner's pause is kept";
    EXPECT_FALSE(cm().is_playing_vdo);
    // The tolerance is far below one frame of play, so even a single frame played after the seek
    // to 2.5 would fail.
    EXPECT_NEAR(position(), 2.5, 1e-4);
}

TEST_F(Player, EveryFifthLoopReleasesTheAssets) {
    // A short section keeps the test quick: each loop runs from the lead-in at 0.5 to the end at
    // 1.5, about one second.
    open_playing({section(1, 1.5f), section(3, 4)});
    until_prepared();
    int releases = 0;
    engine_.add_asset_release_hook([&releases] { ++releases; });
    cm().is_comeFrom_pushSentence = true;  // loops without the pause
    cm().OnClick_repeat(0);
    // The fourth loop is checked first to show that nothing is released early. The next one brings
    // the release and puts the count back to zero.
    ASSERT_TRUE(frames_until([&] { return cm().refresh_time == 4; }, 60 * 10));
    EXPECT_EQ(releases, 0);
    ASSERT_TRUE(frames_until([&] { return releases == 1; }, 60 * 3));
    EXPECT_EQ(cm().refresh_time, 0);
}

TEST_F(Player, RepeatMarksAndLabels) {
    open_playing(evenly(12, 1, 2, 1));
    until_prepared();
    ASSERT_TRUE(play_until(7.5));  // the third section
    frames(1);
    EXPECT_EQ(section_label(), "3 / 12");
    // Without an argument repeat takes the section being played, here index 2, while the label
    // counts from one and shows 3. The waits in this test add up to less than a second from 7.5,
    // so the video stays inside 7 to 9 and no jump interferes.
    cm().OnClick_repeat();
    frames(1);
    EXPECT_EQ(cm().repeat_section_index, 2);
    EXPECT_EQ(section_label(), "3 / 12    구간 반복 중");
    EXPECT_EQ(effect_text(), "구간반복 시작");
    // The mark stands at -640 with repeat off. With repeat on it stands at -495 beside the Korean
    // label and at -335 beside the English one.
    EXPECT_FLOAT_EQ(cm().repeat_mark_onScreen->local_position().x, -495.0f);
    ASSERT_EQ(cm().repeat_mark_obj.size(), 2u);
    // Half a second at 72 degrees a second is 36 degrees, and the sign is negative. The tolerance
    // is two frames of turning.
    run_for(0.5);
    for (const engine::ObjectRef& mark : cm().repeat_mark_obj)
        EXPECT_NEAR(mark->local_euler_angles().z, -72.0f * 0.5f, 72.0f * 2 * kFrame)
            << "72 degrees a second";

    cm().OnClick_repeat();
    frames(1);
    EXPECT_EQ(section_label(), "3 / 12");
    EXPECT_EQ(effect_text(), "구간반복 종료");
    EXPECT_FLOAT_EQ(cm().repeat_mark_onScreen->local_position().x, -640.0f);
    // The marks get a moment to come back to zero before they are checked, since stopping the
    // repeat has to undo the turn and not just halt it.
    run_for(0.3);
    for (const engine::ObjectRef& mark : cm().repeat_mark_obj)
        EXPECT_NEAR(mark->local_euler_angles().z, 0.0f, 1e-3) << "turned back";

    vesk_Statics::final_lANG_MODE = vesk_Statics::LANG_MODE::ENG;
    engine_.input().inject_key_down("R");  // the key toggles repeat too
    frames(1);
    // The key is down for one frame and released before the checks. A toggle repeated on the
    // following frame would leave repeat off again and fail them.
    engine_.input().inject_key_up("R");
    frames(1);
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
    EXPECT_EQ(section_label(), "3 / 12    REPEATING");
    EXPECT_EQ(effect_text(), "REPEATING : START");
    EXPECT_FLOAT_EQ(cm().repeat_mark_onScreen->local_position().x, -335.0f);
}

// ---- previous and next ----------------------------------------------------------------------

TEST_F(Player, TwoQuickRightsStepOnFromTheFirstTarget) {
    open_playing(evenly(12, 1, 2, 1));
    until_prepared();
    ASSERT_TRUE(play_until(4.5));  // the second section
    frames(1);
    cm().onClick_go_right();
    cm().onClick_go_right();  // before the main loop has seen the first
    // With no frame between the clicks the current section is still 1. The second click must count
    // from the waiting target 2 to reach 3; counting from the current section would give 2 twice.
    EXPECT_EQ(cm().target_section_index, 3);
    EXPECT_EQ(effect_text(), "구간이동:  4");
    // The second toast replaces the first, so quick clicks show the newest section number and do
    // not stack.
    EXPECT_EQ(count_named(SubFuncs::kEffectObjName), 1);
    frames(3);
    EXPECT_NEAR(position(), 10.0, 4 * kFrame) << "the fourth section starts at 10 s";
    EXPECT_EQ(cm().current_section_index, 3);
    // The target is cleared once the move is done. Left in place, it would be the starting point
    // for the next click, even after the video had played on.
    EXPECT_EQ(cm().target_section_index, kNone);
    EXPECT_EQ(section_label(), "4 / 12");
}

TEST_F(Player, MovesAtTheEdgesAndInRepeat) {
    struct Case {
        const char* name;
        Sections sections;
        double at;
        bool repeat;
        bool right;
        std::string toast;
        // In free play a move stores a target for the main loop to carry out. In repeat it changes
        // the repeated section itself, and the loop follows.
        int target;  // what the move leaves as the target (or the repeat section in repeat)
    };
    const Case cases[] = {
        {"left from the first", evenly(3, 1, 2, 1), 1.5, false, false, "첫 번째 구간입니다.",
         kNone},
        {"right from the last", evenly(3, 1, 2, 1), 7.5, false, true, "마지막 구간입니다.", kNone},
        {"right with one section", evenly(1, 1, 2, 1), 1.5, false, true, "마지막 구간입니다.",
         kNone},
        {"left with one section", evenly(1, 1, 2, 1), 1.5, false, false, "첫 번째 구간입니다.",
         kNone},
        {"left in free play", evenly(3, 1, 2, 1), 4.5, false, false, "구간이동:  1", 0},
        {"right in repeat", evenly(3, 1, 2, 1), 1.5, true, true, "구간이동:  2", 1},
        {"left in repeat", evenly(3, 1, 2, 1), 4.5, true, false, "구간이동:  1", 0},
        {"right from the last in repeat", evenly(3, 1, 2, 1), 7.5, true, true, "마지막 구간입니다.",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the references to the previous case's scene before a new one is opened.
        scene_ = {};
        open_playing(c.sections);
        until_prepared();
        ASSERT_TRUE(play_until(c.at));
        frames(1);
        // Switched on after the position is reached, because repeat without an argument takes the
        // section then playing: at 4.5 that is index 1, from which left leads to 0.
        if (c.repeat) cm().OnClick_repeat();
        if (c.right)
            cm().onClick_go_right();
        else
            cm().onClick_go_left();
        EXPECT_EQ(effect_text(), c.toast);
        // At an edge nothing changes: the target stays empty in free play, and in repeat the
        // section stays as it was, so right from the last leaves 2.
        EXPECT_EQ(c.repeat ? cm().repeat_section_index : cm().target_section_index, c.target);
        // A search limited to position 0 tests for a prefix. Cases that end with an edge message
        // are left out, as the video has nowhere to go.
        if (c.repeat && c.toast.rfind("구간이동", 0) == 0) {
            // The loop brings the video to the new section: on by its start, back by the end
            // rule with its lead-in and without the pause.
            const double start = c.sections[static_cast<std::size_t>(c.target)].timeA;
            // The window spans the lead-in and a little of the section. Moving right to the start
            // at 4 it is 3.5 to 4.3, moving left to the start at 1 it is 0.5 to 1.3; the tiny
            // margin allows for rounding.
            ASSERT_TRUE(frames_until(
                [&] { return position() >= start - 0.5 - 1e-4 && position() <= start + 0.3; },
                120));
            EXPECT_FALSE(cm().is_keeping_noise);
            ASSERT_TRUE(play_until(start + 0.3, 3));
            frames(2);
            EXPECT_EQ(cm().current_section_index, c.target);
        }
    }
}

// ---- the automatic first repeat -------------------------------------------------------------

TEST_F(Player, TheFirstRepeatStartsOnceThePositionPassesFiveSeconds) {
    // The automatic repeat is the same toggle the learner uses, so it switches off a repeat that
    // is already on. is_started_repeating_at_first records that it is done, and administration
    // mode on the desktop skips it by having that flag set beforehand.
    struct Case {
        const char* name;
        const char* platform;
        bool admin;
        bool pushed_sentence;
        bool learner_repeats_first;
        REPEAT state_after;
        bool flag_after;
    };
    const Case cases[] = {
        {"switches repeat on", "desktop", false, false, false, REPEAT::REPEAT_SECTION, true},
        {"toggles a repeat the learner switched on", "desktop", false, false, true,
         REPEAT::CAN_CALL, true},
        {"skipped in administration mode", "desktop", true, false, false, REPEAT::CAN_CALL, true},
        {"not skipped on Android", "android", true, false, false, REPEAT::REPEAT_SECTION, true},
        {"none for a pushed sentence", "desktop", false, true, false, REPEAT::CAN_CALL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base::Settings settings = test_settings();
        settings.set("platform", c.platform);
        // The platform, the administration mode and the sentence object are all put in place
        // before the scene opens, so the controller finds them from its start.
        base::install_settings(std::move(settings));
        vesk_Statics::is_admin_mode_UI = c.admin;
        // A pushed sentence is recognised by an object of this name that outlives the loading of
        // the scene.
        if (c.pushed_sentence) engine_.keep_across_loads(engine_.create_object("sentence_obj"));
        // The first section runs past 5 s, so a repeat of it lets the position get there.
        open_playing({section(0.5f, 8), section(9, 12), section(13, 15)});
        until_prepared();
        if (c.learner_repeats_first) {
            ASSERT_TRUE(play_until(2.0));
            cm().OnClick_repeat();
            ASSERT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
        }
        ASSERT_TRUE(play_until(4.9, 10));
        // Read just short of 5 seconds. The flag is already set here in the skipped case and still
        // clear in the others, which tells a skip from a repeat that has run.
        const bool flag_before = cm().is_started_repeating_at_first;
        EXPECT_EQ(flag_before, c.admin && std::string(c.platform) != "android");
        // Goes from about 4.9 to 6.9, past the 5 second mark but short of the section's end at 8,
        // so no loop changes the state being checked.
        run_for(2.0);
        EXPECT_EQ(cm().movie_repeat_state, c.state_after);
        EXPECT_EQ(cm().is_started_repeating_at_first, c.flag_after);
        // The object survives scene loads, so it has to be removed by hand or the following cases
        // would count as pushed sentences too.
        if (engine::GameObject* card = engine_.find("sentence_obj"))
            engine_.destroy_immediate(*card);
        vesk_Statics::is_admin_mode_UI = false;
    }
}

// ---- pause, focus and the play button -------------------------------------------------------

TEST_F(Player, PauseResumeAndFocus) {
    // Long sections keep the end rules out of this test, so every change of the play state comes
    // from a click, the focus or a direct call.
    open_playing(evenly(3, 1, 20, 1));
    until_prepared();
    frames(2);
    widgets::Sprite* button =
        scene_.play_pause_btn->find_child("Background")->get<widgets::Sprite>();
    EXPECT_EQ(button->sprite_name(), "appbar.control.pause");

    cm().OnClick_pause(nullptr);
    EXPECT_EQ(effect_text(), "일시정지");
    frames(2);
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(button->sprite_name(), "appbar.control.play");
    // Focus is lost and regained while paused to show that regaining it does not start a video the
    // learner has stopped.
    engine_.input().inject_focus(false);  // losing focus while paused changes nothing
    frames(2);
    EXPECT_FALSE(cm().is_playing_vdo);
    engine_.input().inject_focus(true);
    frames(2);
    EXPECT_FALSE(player().is_playing());

    cm().OnClick_pause(nullptr);
    EXPECT_EQ(effect_text(), "재생하기");
    frames(2);
    EXPECT_TRUE(player().is_playing());
    EXPECT_EQ(button->sprite_name(), "appbar.control.pause");
    engine_.input().inject_focus(false);  // losing it while playing pauses
    frames(2);
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(button->sprite_name(), "appbar.control.play");
    // The last toast is still the one from the resume click, which shows that the focus pause
    // added none of its own.
    EXPECT_EQ(effect_text(), "재생하기") << "no toast for the focus pause";
    engine_.input().inject_focus(true);
    frames(2);
    EXPECT_FALSE(player().is_playing()) << "regaining focus changes nothing";

    // Setting the flag alone is enough to resume: the frames that follow bring the player into
    // line with it. Each of the two direct pause calls below starts from a playing video this way.
    cm().is_playing_vdo = true;
    frames(2);
    cm().make_it_paused(scene_.play_pause_btn);
    EXPECT_FALSE(cm().is_playing_vdo);
    cm().is_playing_vdo = true;
    frames(2);
    // No frame runs before the checks, so the call itself must pause the player and change the
    // button, without waiting for the main loop.
    SubFuncs::fix_play_status(cm(), player());
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(button->sprite_name(), "appbar.control.play");
}

// ---- captions, meaning over pronunciation, text size, clipboard, link ------------------------

TEST_F(Player, CaptionCycleFromHalf) {
    open_playing(evenly(3, 1, 2, 1));
    using CC = vesk_Content_UI_updator::CC_MODE;
    EXPECT_EQ(updator().cc_mode, CC::CC_HALF);
    // The cycle goes from half to all to off and back to half. Mode and toast are checked straight
    // after each click, as both change within it.
    const std::pair<CC, const char*> expected[] = {
        {CC::CC_ALL, "자막 전부보기"}, {CC::CC_OFF, "자막 끄기"}, {CC::CC_HALF, "자막 반만 보기"}};
    for (const auto& [mode, toast] : expected) {
        cm().onClick_cc();
        EXPECT_EQ(updator().cc_mode, mode);
        EXPECT_EQ(effect_text(), toast);
    }
}

TEST_F(Player, MeaningOverPronunciationToggles) {
    open_playing(evenly(3, 1, 2, 1));
    frames(2);
    using YISI = vesk_ContentManager::YISI_ON_SCREEN_STATE;
    EXPECT_EQ(cm().yisi_on_screen_state, YISI::NOSHOW_YISI);
    cm().onClick_yisi_on_fayin();
    EXPECT_EQ(cm().yisi_on_screen_state, YISI::SHOW_YISI);
    EXPECT_TRUE(cm().yisi_on_fayinOBj->active_self());
    cm().onClick_yisi_on_fayin();
    EXPECT_EQ(cm().yisi_on_screen_state, YISI::NOSHOW_YISI);
    EXPECT_FALSE(cm().yisi_on_fayinOBj->active_self());
}

TEST_F(Player, TextSizeCycle) {
    // The cycle is 35, 45, 55 and back to 35. A stored value outside it, such as 40, goes to 45 on
    // the next click.
    const std::pair<int, int> stored_then_next[] = {{45, 55}, {55, 35}, {35, 45}, {40, 45}};
    for (const auto& [stored, next] : stored_then_next) {
        SCOPED_TRACE(stored);
        engine_.prefs().set_int("shuoming_textSize", stored);
        open_playing(evenly(3, 1, 2, 1));
        run_for(0.6);
        EXPECT_EQ(cm().label_word->font_size(), stored) << "read half a second after the start";
        EXPECT_EQ(cm().label_shuoming->font_size(), stored);
        cm().onClick_change_txtSize();
        // The new size goes to the stored setting and to both labels in the same click, so the
        // next opening of the scene starts with it.
        EXPECT_EQ(engine_.prefs().get_int("shuoming_textSize"), next);
        EXPECT_EQ(cm().label_word->font_size(), next);
        EXPECT_EQ(cm().label_shuoming->font_size(), next);
    }
    // The cases above leave a value stored, so the key is removed before the default can be
    // tested.
    engine_.prefs().remove("shuoming_textSize");
    open_playing(evenly(3, 1, 2, 1));
    run_for(0.6);
    EXPECT_EQ(cm().label_word->font_size(), 45) << "the default";
}

TEST_F(Player, ClipboardCopyAndMessageToasts) {
    open_playing(evenly(3, 1, 2, 1));
    cm().label_word->set_text("词 [cí] : 단어");
    cm().onClick_saveWord_to_clipboard();
    // The copied text is a heading, an empty line and the word label's text as it stands, with
    // Windows line ends between them.
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), "< 모라닌 단어 >\r\n\r\n词 [cí] : 단어");
    EXPECT_EQ(message_text(), "단어 내용이 클립보드에 저장되었습니다.");

    struct Case {
        bool english;
        bool add;
        const char* text;
        // The width depends on whether the clip is added or removed and not on the language, while
        // the height is the same for all four messages.
        int width;
    };
    const Case cases[] = {{false, true, "현재 영상을 즐겨찾기에 추가하였습니다.", 620},
                          {false, false, "현재 영상을 즐겨찾기에서 제거하였습니다.", 630},
                          {true, true, "Adds this to your Favorites list", 620},
                          {true, false, "Removes this from your Favorites list", 630}};
    for (const Case& c : cases) {
        vesk_Statics::final_lANG_MODE =
            c.english ? vesk_Statics::LANG_MODE::ENG : vesk_Statics::LANG_MODE::KOR;
        c.add ? cm().show_msg_add_like() : cm().show_msg_cancel_like();
        EXPECT_EQ(message_text(), c.text);
        EXPECT_EQ(count_named(SubFuncs::kMsgObjName), 1);
        // The toast is looked up anew for each case, since the message on screen may be a new
        // object each time.
        auto* toast = engine_.find(SubFuncs::kMsgObjName)->get<MSG_Obj_manager>();
        EXPECT_EQ(toast->sprite_bg->width(), c.width);
        EXPECT_EQ(toast->sprite_bg->height(), 153);
    }
}

TEST_F(Player, TheVideoPlatformLinkOpensOnlyAsAWebLink) {
    open_playing(evenly(3, 1, 2, 1));
    // The test and the static hold the same record, so changing its address in the loop is enough
    // for the next click to see it.
    auto clip_record = std::make_shared<vesk_ListDataSet>();
    vesk_Statics::toStudy_listDataSet = clip_record;
    const std::pair<const char*, bool> links[] = {
        {"https://www.youtube.com/watch?v=abc", true},
        {"HTTP://www.youtube.com/watch?v=abc", true},
        {"file:///etc/passwd", false},
        {"--new-window", false},
        {"https://", false},
    };
    for (const auto& [link, opens] : links) {
        // A fresh capture for each link keeps a line logged for an earlier one from counting.
        base::LogCapture log;
        clip_record->youtbe_url = link;
        cm().onClick_youtube();
        // Headless, the opener logs what it would hand to the desktop.
        EXPECT_EQ(log.contains(std::string("the clip's video page: ") + link), opens) << link;
    }
}

// Notes the messages the study scene's controller gets.
class SceneControllerProbe : public engine::Component {
  public:
    int stops = 0;
    // Registers the method under the name the controller sends, so the probe can count messages
    // without the real receiver's effects.
    SceneControllerProbe() { expose("make_vdo_stop", &SceneControllerProbe::stop); }

  private:
    void stop() { ++stops; }
};

TEST_F(Player, TheWordListNeedsASection) {
    open_playing(evenly(3, 1, 2, 1));
    auto& probe = scene_.scene_manager->add<SceneControllerProbe>();
    // The index is set directly and no frame runs before the click, so the main loop cannot put
    // the playing section back in between.
    cm().current_section_index = kNone;
    cm().onClick_show_currentWords();
    EXPECT_EQ(probe.stops, 0) << "no section: the word list does not open";
    cm().current_section_index = 1;
    cm().onClick_show_currentWords();
    EXPECT_EQ(probe.stops, 1);
    cm().onClick_show_wordNote_list();
    // The count carries on from the previous check, so 2 means that this click sent one more
    // message.
    EXPECT_EQ(probe.stops, 2);
}

// ---- sections from outside ------------------------------------------------------------------

TEST_F(Player, SectionsFromOutsideAreKeptWithinTheFile) {
    open_playing(evenly(5, 1, 2, 1));
    until_prepared();
    // With five sections the valid indices are 0 to 4. Too large a value becomes 4, including 5,
    // the first one past the end, and a negative one becomes 0.
    const std::pair<int, int> given_kept[] = {{99, 4}, {-3, 0}, {2, 2}, {5, 4}};
    for (const auto& [given, kept] : given_kept) {
        cm().set_repeatSection_mannually(given);
        EXPECT_EQ(cm().repeat_section_index, kept) << given;
        EXPECT_EQ(cm().current_section_index, kept) << given;
    }
    // Repeat with an explicit index is limited in the same way, so 42 also selects the last
    // section.
    cm().OnClick_repeat(42);
    EXPECT_EQ(cm().repeat_section_index, 4);
    frames(5);
    EXPECT_EQ(cm().get_full_vidadText_of_thisSection(), "句子5");
    EXPECT_EQ(cm().get_mean(), "뜻 句子5");
    // Without a repeated section there is no index to read a sentence by, so both getters return a
    // fixed text instead of reaching outside the list.
    cm().repeat_section_index = kNone;
    EXPECT_EQ(cm().get_full_vidadText_of_thisSection(), "发财");
    EXPECT_EQ(cm().get_mean(), "发财");
}

// ---- the start watchdog ---------------------------------------------------------------------

TEST_F(Player, TheStartWatchdogFiresOnceAtTenSecondsOfRealTime) {
    // The limit is measured in real time. At a quarter of the normal speed only 2.5 game seconds
    // have passed after 10 real ones, and the watchdog must still fire.
    struct Case {
        const char* name;
        bool maker_mode;
        double start_delay;  // game seconds; negative: never starts
        double time_scale;
        bool fires;
    };
    const Case cases[] = {
        {"a video that never starts", false, -1, 1.0, true},
        {"real time, while the game clock is slowed", false, -1, 0.25, true},
        {"a video that starts late", false, 11.0, 1.0, true},
        {"a video that starts in time", false, 0.0, 1.0, false},
        {"never in maker mode", true, -1, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vesk_Statics::is_youtube_maker_mode = c.maker_mode;
        auto clip_record = std::make_shared<vesk_ListDataSet>();
        clip_record->common_fileName = "watch_clip";
        vesk_Statics::toStudy_listDataSet = clip_record;
        video::SimulatedSource config = clip();
        config.never_starts = c.start_delay < 0;
        // A negative delay means a clip that does not start, which is carried by never_starts. The
        // delay itself is raised to zero so that the source does not get a negative one.
        config.start_delay = std::max(c.start_delay, 0.0);
        open_playing(evenly(3, 1, 2, 1), config);
        int reports = 0;
        const engine::Template reporter = cm().error_report_obj_prefab;
        // Wraps the report template to count how often it is built. The original is captured by
        // value and still called, so the report object is made as usual.
        cm().error_report_obj_prefab = {reporter.name, [&reports, reporter](engine::GameObject& r) {
                                            ++reports;
                                            reporter.build(r);
                                        }};
        engine_.time().set_time_scale(c.time_scale);
        auto* popup = engine_.find("oneBtn_popup")->get<OneBtn_popupManager>();
        const double opened = engine_.time().real_time();
        // The two runs end at 9.9 and 10.1 seconds and so enclose the limit closely from both
        // sides.
        run_for(9.9);
        EXPECT_FALSE(popup->root->active_self()) << "not before 10 s";
        EXPECT_EQ(reports, 0);
        run_for(0.2);
        EXPECT_EQ(popup->root->active_self(), c.fires);
        EXPECT_EQ(reports, c.fires ? 1 : 0) << "one report";
        if (c.fires) {
            EXPECT_NEAR(engine_.time().real_time() - opened, 10.0, 0.2);
            EXPECT_EQ(popup->labelMsg->text(),
                      "영상을 재생하지 못했습니다.\n네트워크를 확인하신 후\n다시 시도해 주세요.");
        }
        // Runs on to about 15 seconds. The clip that starts at 11 has then closed its popup, while
        // one that does not start keeps it, and neither leads to another report.
        run_for(5.0);
        EXPECT_EQ(reports, c.fires ? 1 : 0) << "never a second report";
        EXPECT_EQ(popup->root->active_self(), c.fires && c.start_delay < 0)
            << "the popup goes once the video starts";
        // The clock's speed and maker mode outlast the scene, so both are put back before the next
        // case.
        engine_.time().set_time_scale(1.0);
        vesk_Statics::is_youtube_maker_mode = false;
    }
}

}  // namespace
