// The clip presenter for screen recording, over the clip study with its simulated player and
// the virtual clock: the key loop's order and what each key reaches, the caption and panel
// modes, the large caption row of each mode, the panel's fallback to the word list, the ready
// sequence as the player sees it, the countdown, and the presenter's settings scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "authoring/One_youtube_fayin_manager.h"
#include "authoring/SceneManager_ymMain.h"
#include "authoring/TimeShowing_obj_manager.h"
#include "authoring/ToolScenes.h"
#include "authoring/YoutubeMaker_manager.h"
#include "authoring/YoutubeMaker_subfuns.h"
#include "authoring/Youtube_fayin_manager.h"
#include "authoring/scenes/PresenterScene.h"
#include "authoring/scenes/PresenterSettingsScene.h"
#include "clips/universe_vdo_time_manager.h"
#include "platform/base/Utf8.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/TweenColor.h"
#include "tests/clips/ClipStudyTestSupport.h"
#include "tests/support/OffscreenShot.h"

namespace {

using namespace studytest;
using Subfuns = YoutubeMaker_subfuns;
using MODE = Subfuns::SUBTITILE_MODE;
using PANEL = Subfuns::SHOWING_CONTENT_MODE;

constexpr const char* kPresenter = "2_Study_vesk_pc (youtube_maker)";
constexpr const char* kBlankSentence = "我是＿＿的人";
// Also past the five seconds during which the presenter does not yet listen to keys.
constexpr double kStartSeconds = 7.5;  // the key loop, the reads and the first captions

// A section of the study file whose cells are the sentence's characters, pinyin "p1", "p2", ...
nlohmann::json section(float timeA, float timeB, const std::string& vidad,
                       const std::string& blank = "", const std::string& shuoming3 = "") {
    // The given sentence is the full caption and blank is the same sentence with "_" in place of
    // the hidden characters. Both need the same number of characters, because the caption row
    // matches them by position.
    nlohmann::json s = fixture::section(std::to_string(timeA), std::to_string(timeB), vidad);
    s["vidad_blank"] = blank;
    // The different prefixes let the panel tests tell which of the texts is on screen and which
    // section it came from.
    s["shuoming1"] = "词表 " + vidad;
    s["shuoming2"] = "뜻 " + vidad;
    s["shuoming3"] = shuoming3;
    const std::vector<std::string> chars = base::utf8_characters(vidad);
    // The 40 cells are written out in full, with empty text past the sentence's end. Splitting by
    // character and not by byte keeps one Chinese character to a cell.
    for (std::size_t j = 1; j <= 40; ++j) {
        const bool used = j <= chars.size();
        s["hanzi" + std::to_string(j)] = used ? chars[j - 1] : "";
        s["pinyin" + std::to_string(j)] = used ? "p" + std::to_string(j) : "";
    }
    return s;
}

// Three sections: 1-5 s with a blanked form and an explanation, 6-10 s without a blanked form,
// 11-15 s without an explanation.
std::vector<nlohmann::json> three_sections() {
    // In the first section the two "_" stand at positions 2 and 3, where the full sentence has 新
    // and 来; the caption mode test looks at cell 2 for that reason.
    return {section(1, 5, "我是新来的人", "我是__的人", "설명 하나"), section(6, 10, "你好世界"),
            section(11, 15, "今天天气很好", "今天__很好")};
}

// Records the moves the presenter sends to "1_ContentsManager", with their real time.
class MoveSpy : public engine::Component {
  public:
    struct Move {
        char direction;
        double at;
    };
    // The moves arrive by method name, so exposing the same two names is enough for the spy to
    // hear them beside the object's own components.
    MoveSpy() {
        expose("onClick_go_left", &MoveSpy::left);
        expose("onClick_go_right", &MoveSpy::right);
    }
    std::vector<Move> moves;

  private:
    // Real time is stored because the ready sequence is checked by the seconds between its moves.
    void left() { moves.push_back({'L', engine().time().real_time()}); }
    void right() { moves.push_back({'R', engine().time().real_time()}); }
};

class Presenter : public ClipStudyTest {
  public:
    Presenter() {
        vesk_Statics::is_youtube_maker_mode = true;
        vesk_Statics::is_admin_mode_UI = true;  // no automatic first repeat
        engine_.prefs().set_string(VEsk_study_drag_manager::kGuidePref, "TRUE");
    }
    // The study file and the video source have to be in place before the scene loads, since the
    // presenter reads them as it starts. The scene is built by the callback, so a reload by key
    // runs it again, fills made_ with the new objects and adds to loads_.
    void open(const std::vector<nlohmann::json>& sections = three_sections()) {
        cache_study_file(*record_, sections);
        source(clip());
        engine_.register_scene(kPresenter, [this](engine::Engine& e) {
            made_ = authoring_scenes::build_clip_presenter(e);
            ++loads_;
        });
        engine_.register_scene(kCameFrom,
                               [](engine::Engine& e) { e.create_object(kCameFromMark); });
        engine_.load_scene(kPresenter);
        frames(1);
    }
    // Opened and past the start: keys listened to, sections read, the video playing.
    void open_ready(const std::vector<nlohmann::json>& sections = three_sections()) {
        open(sections);
        run_for(kStartSeconds);
        ASSERT_TRUE(manager().is_listening());
        ASSERT_TRUE(cm().is_movie_prepared);
    }
    // These accessors go through made_ at each call. A reference taken before a reload belongs to
    // the old scene, so tests ask again afterwards.
    YoutubeMaker_manager& manager() { return *made_.manager; }
    Subfuns& subfuns() { return *made_.subfuns; }
    vesk_ContentManager& cm() { return *made_.study.content_manager; }
    vesk_Content_UI_updator& updator() { return *made_.study.ui_updator; }
    video::StreamPlayer& player() { return *made_.study.utube_player; }
    Youtube_fayin_manager& row() { return *made_.row; }
    // The frame after the key lets the key loop see it before the next key or check.
    void key(const std::string& name) { drive("key " + name + "\nframes 1\n"); }
    // The section shown: the controller in free play at the section's start.
    void show_section(int index) {
        const auto& s = (*cm().sectionDBs)[static_cast<std::size_t>(index)];
        universe_vdo_time_manager::set_vdo_time(cm(), s.timeA + 0.5);
        ASSERT_TRUE(frames_until([&] { return updator().target_index_refered == index; }, 120));
        frames(2);
    }
    // Counts the cells' own active flags, whatever the state of the row above them.
    int shown_cells() {
        int n = 0;
        for (int i = 0; i < Youtube_fayin_manager::kCellCount; ++i)
            n += row().cell(i)->active_self() ? 1 : 0;
        return n;
    }
    One_youtube_fayin_manager& cell(int i) { return *row().cell_component(i); }
    // Added at the first call and kept, so moves made earlier are not recorded. The pointer is not
    // renewed when the scene is built again; call this after the test's last open().
    MoveSpy& spy() {
        if (spy_ == nullptr) spy_ = &made_.study.contents_manager->add<MoveSpy>();
        return *spy_;
    }

    authoring_scenes::PresenterScene made_;
    MoveSpy* spy_ = nullptr;
    int loads_ = 0;
};

TEST_F(Presenter, TheSceneHoldsTheClipPlayerAndThePresenterParts) {
    open();
    for (const char* name :
         {"1_ContentsManager", "2_YoutubePlayer", "0_SceneManager", "0_YoutubeMaker",
          "fayin_manager", "down_white_bg", "contentRoot", "dimd_obj", "shuomingTap_onScreen",
          "label_error_msg", "timeShowing_manager"})
        EXPECT_NE(engine_.find(name), nullptr) << name;
    EXPECT_EQ(engine_.find("utube_player"), nullptr);
    EXPECT_FALSE(manager().repeating_mark->active_self());
    // The very same object, not one like it: hiding the moves of the ready sequence and covering a
    // loading video are one cover.
    EXPECT_EQ(manager().loadingObj.get(), cm().loadingObj.get()) << "the video's cover";
    EXPECT_TRUE(player().resolved_source().find("/backup_movie/studytest01.mp4") !=
                std::string::npos)
        << player().resolved_source();
    // Nothing listens before five seconds have passed.
    run_for(4.5);
    // About 4.5 s after the load, still inside the silent start; the next second takes it to about
    // 5.5 s.
    EXPECT_FALSE(manager().is_listening());
    run_for(1.0);
    EXPECT_TRUE(manager().is_listening());
}

TEST_F(Presenter, EachKeyReachesWhatItDrives) {
    struct Case {
        const char* keys;
        // Takes the fixture and not a component, because the table is made before the scenes of
        // the loop exist.
        std::function<bool(Presenter&)> holds;
        const char* what;
    };
    const Case cases[] = {
        {"R", [](Presenter& t) { return t.cm().movie_repeat_state == REPEAT::REPEAT_SECTION; },
         "R repeats the section once (not on and off again)"},
        {"Space", [](Presenter& t) { return !t.cm().is_playing_vdo; }, "Space pauses"},
        {"Right", [](Presenter& t) { return t.cm().current_section_index == 1; },
         "Right moves to the next section"},
        {"A", [](Presenter& t) { return t.subfuns().subtitleMode == MODE::EMPHASIZE; }, "A"},
        {"Z", [](Presenter& t) { return t.subfuns().showing_contentMode == PANEL::YISI; }, "Z"},
        {"T", [](Presenter& t) { return t.made_.countdown->rootObj->active_self(); }, "T"},
        {"Up", [](Presenter& t) { return t.subfuns().is_showing_shuoming_ui; }, "Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loads_ = 0;
        // A new scene for each key, so no case starts from a mode or repeat that an earlier key
        // left on.
        open_ready();
        show_section(0);
        key(c.keys);
        // Half a second, which gives a move time to reach the next section and would also show a
        // repeat that is switched on and then off again.
        frames(30);
        EXPECT_TRUE(c.holds(*this));
    }
}

TEST_F(Presenter, LeftAndDownUndoRightAndUpAndRepeatShowsItsBadge) {
    open_ready();
    // Starts at the second section so that Left has a section to go back to.
    show_section(1);
    key("Left");
    ASSERT_TRUE(frames_until([&] { return cm().current_section_index == 0; }, 120));
    key("Up");
    // The panel slides; its position is compared after the slide has ended.
    frames(80);
    EXPECT_NEAR(manager().down_white_bg->local_position().y, Subfuns::kPanelShownY, 0.01);
    key("Up");  // already shown: nothing
    // The flag falls at once, while the panel and the dimming need the frames below to get back to
    // their hidden places.
    key("Down");
    EXPECT_FALSE(subfuns().is_showing_shuoming_ui);
    frames(80);
    EXPECT_NEAR(manager().down_white_bg->local_position().y, Subfuns::kPanelHiddenY, 0.01);
    EXPECT_NEAR(manager().dimd_obj->local_position().x, Subfuns::kDimHiddenX, 0.01);
    key("R");
    EXPECT_TRUE(manager().repeating_mark->active_self());
    key("R");
    EXPECT_FALSE(manager().repeating_mark->active_self());
}

TEST_F(Presenter, EscapeGoesBackAndWithoutAPreviousSceneToTheClipMain) {
    // Set before the scene opens. The fixture registers another scene as the study's own way back,
    // so landing in this one shows that Escape follows the last loaded scene.
    vesk_Statics::last_loaded_sceneName = "1_List_vesk";
    engine_.register_scene("1_List_vesk", [](engine::Engine& e) { e.create_object("list"); });
    open_ready();
    key("Escape");
    frames(2);
    EXPECT_EQ(engine_.active_scene_name(), "1_List_vesk") << "not the study's way out";

    // Emptied by hand so that the first half's scene names cannot serve as a way back, which
    // leaves the clip main scene.
    vesk_Statics::last_loaded_sceneName = "";
    engine_.register_scene("0_Main_vesk", [](engine::Engine& e) { e.create_object("clip_main"); });
    open_ready();
    key("Escape");
    frames(2);
    EXPECT_EQ(engine_.active_scene_name(), "0_Main_vesk");
}

TEST_F(Presenter, EAndMinusReloadThePresenterWithItsModesBackAtTheStart) {
    for (const char* reload : {"E", "Minus"}) {
        SCOPED_TRACE(reload);
        loads_ = 0;
        open_ready();
        // Both modes are moved off their start values first; otherwise finding ALL and WORD after
        // the reload would prove nothing.
        key("A");
        key("Z");
        key(reload);
        frames(2);
        // One build by open_ready() and one by the key.
        EXPECT_EQ(loads_, 2);
        EXPECT_EQ(engine_.active_scene_name(), kPresenter);
        frames(2);
        EXPECT_EQ(subfuns().subtitleMode, MODE::ALL);
        EXPECT_EQ(subfuns().showing_contentMode, PANEL::WORD);
    }
}

TEST_F(Presenter, ACyclesTheCaptionModesAndZThePanelModes) {
    open_ready();
    // The cycle starts at ALL, which is why ALL comes last: four presses go once round. The
    // panel's cycle below starts at WORD and takes three.
    const MODE captions[] = {MODE::EMPHASIZE, MODE::NONE, MODE::HALF, MODE::ALL};
    for (MODE expected : captions) {
        key("A");
        EXPECT_EQ(subfuns().subtitleMode, expected);
    }
    const PANEL panels[] = {PANEL::YISI, PANEL::SHUOMING, PANEL::WORD};
    for (PANEL expected : panels) {
        key("Z");
        EXPECT_EQ(subfuns().showing_contentMode, expected);
    }
}

TEST_F(Presenter, WhileSReadiesTheVideoNoOtherKeyActs) {
    open_ready();
    // From inside the clip the ready sequence lasts about four seconds, so the seven keys and the
    // second of waiting below all fall within it.
    show_section(2);
    key("S");
    EXPECT_TRUE(manager().is_readying());
    EXPECT_TRUE(cm().loadingObj->active_self()) << "the cover hides the moves";
    // E and Escape matter most here: a scene change would cut the sequence off, and the build
    // count and scene name below would show it.
    for (const char* k : {"A", "Z", "R", "T", "Up", "E", "Escape"})
        key(k);
    run_for(1.0);
    EXPECT_EQ(subfuns().subtitleMode, MODE::ALL);
    EXPECT_EQ(subfuns().showing_contentMode, PANEL::WORD);
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::CAN_CALL);
    EXPECT_FALSE(made_.countdown->rootObj->active_self());
    EXPECT_FALSE(subfuns().is_showing_shuoming_ui);
    EXPECT_EQ(loads_, 1);
    EXPECT_EQ(engine_.active_scene_name(), kPresenter);
    ASSERT_TRUE(frames_until([&] { return !manager().is_readying(); }, 600));
    EXPECT_FALSE(cm().loadingObj->active_self());
    key("A");
    EXPECT_EQ(subfuns().subtitleMode, MODE::EMPHASIZE) << "keys act again";
}

// The ready sequence as the player sees it: the moves and their real times, then the pause.
TEST_F(Presenter, SInsideTheClipMovesLeftThirtyTimesThenRightAndLeftAndPauses) {
    open_ready();
    show_section(2);
    key("R");  // repeating: the sequence turns it off first
    ASSERT_EQ(cm().movie_repeat_state, REPEAT::REPEAT_SECTION);
    // Before the key, so that the first of the moves is already recorded.
    spy();
    key("S");
    ASSERT_TRUE(frames_until([&] { return !manager().is_readying(); }, 600));
    EXPECT_EQ(cm().movie_repeat_state, REPEAT::CAN_CALL);
    const auto& moves = spy().moves;
    // 30 to the left, then one right and one left.
    ASSERT_EQ(moves.size(), 32u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(moves[i].direction, 'L') << i;
    EXPECT_EQ(moves[30].direction, 'R');
    EXPECT_EQ(moves[31].direction, 'L');
    // Thirty steps of 0.1 s lie between the first left and the right. Moves fall on whole frames,
    // so the difference may be off by up to two of them.
    EXPECT_NEAR(moves[30].at - moves[0].at, 3.0, 2 * kFrame) << "30 lefts in 3 s";
    EXPECT_NEAR(moves[31].at - moves[30].at, 1.0, 2 * kFrame);
    EXPECT_FALSE(cm().is_playing_vdo) << "left paused";
    // The flag turns at once; the player is given a few frames to follow it.
    frames(5);
    EXPECT_FALSE(player().is_playing());
    EXPECT_EQ(updator().target_index_refered, 0) << "at the first section";
}

TEST_F(Presenter, SBeforeTheFirstSectionGoesRightAndLeftTwiceAndPlaysAPausedVideoFirst) {
    // The first section starts at 10 s, so the jump to 2 s below lies before it. That picks the
    // short sequence of four moves instead of the one with thirty lefts.
    open_ready({section(10, 14, "你好世界"), section(15, 19, "今天天气很好")});
    key("Space");
    ASSERT_FALSE(cm().is_playing_vdo);
    universe_vdo_time_manager::set_vdo_time(cm(), 2.0);
    frames(3);
    spy();
    key("S");
    EXPECT_TRUE(cm().is_playing_vdo) << "played first";
    ASSERT_TRUE(frames_until([&] { return !manager().is_readying(); }, 600));
    const auto& moves = spy().moves;
    ASSERT_EQ(moves.size(), 4u);
    const char pattern[] = {'R', 'L', 'R', 'L'};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(moves[i].direction, pattern[i]) << i;
        // The first move has no earlier one to be measured from.
        if (i > 0) {
            EXPECT_NEAR(moves[i].at - moves[i - 1].at, 1.0, 2 * kFrame) << i;
        }
    }
    EXPECT_FALSE(cm().is_playing_vdo);
}

// ---- the caption row ------------------------------------------------------------------------

TEST_F(Presenter, TheRowShowsTheFirstFifteenCellsAndSitsByTheSentenceLength) {
    struct Case {
        std::string vidad;
        int cells;
        float x;
    };
    // Twenty and fifteen characters both fill the 15 cells and share one position, while shorter
    // sentences sit further right. For the longest, the last cell shown has index 14 and holds the
    // 15th character, 五, with "p15".
    const Case cases[] = {
        {"一二三四五六七八九十一二三四五六七八九十", 15, -486.0f},
        {"一二三四五六七八九十一二三四五", 15, -486.0f},
        {"一二三四五六七八九十", 10, -324.0f},
        {"一二三四五六七", 7, -226.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vidad);
        open_ready({section(1, 5, c.vidad)});
        show_section(0);
        EXPECT_EQ(shown_cells(), c.cells);
        EXPECT_FLOAT_EQ(row().object().local_position().x, c.x);
        EXPECT_EQ(cell(c.cells - 1).label_hanzi->text(),
                  base::utf8_characters(c.vidad)[static_cast<std::size_t>(c.cells - 1)]);
        EXPECT_EQ(cell(c.cells - 1).label_fayin->text(), "p" + std::to_string(c.cells));
        EXPECT_EQ(manager().label_error_msg->text(), "");
    }
}

TEST_F(Presenter, ACharacterWithoutHanziLeavesItsCellHidden) {
    nlohmann::json s = section(1, 5, "你好，世界");
    // The third character, the comma, gets a blank cell text. Its cell is hidden but keeps its
    // place: 世 stays in cell 3 instead of moving up, and four of the five cells show.
    s["hanzi3"] = " ";
    open_ready({s});
    show_section(0);
    EXPECT_TRUE(row().cell(1)->active_self());
    EXPECT_FALSE(row().cell(2)->active_self());
    EXPECT_TRUE(row().cell(3)->active_self());
    EXPECT_EQ(shown_cells(), 4);
}

TEST_F(Presenter, TheCellsLookAsTheCaptionModeAsks) {
    struct Look {
        std::string hanzi;
        std::string pinyin;
        widgets::Color color;
    };
    struct Case {
        MODE mode;
        Look blank;  // cell 2, a blanked character
        Look plain;  // cell 0
    };
    const widgets::Color white = widgets::Color::white();
    const widgets::Color yellow = Subfuns::kEmphasisColor;
    // EMPHASIZE colours both labels of a blanked character. HALF hides its hanzi and puts a blank
    // mark where the pinyin was, leaving the other characters whole. NONE empties the labels of
    // both.
    const Case cases[] = {
        {MODE::ALL, {"新", "p3", white}, {"我", "p1", white}},
        {MODE::EMPHASIZE, {"新", "p3", yellow}, {"我", "p1", white}},
        {MODE::HALF, {"", "＿＿", white}, {"我", "p1", white}},
        {MODE::NONE, {"", "", white}, {"", "", white}},
    };
    open_ready();
    show_section(0);
    // The file has plain "_" and the section holds the full-width mark after reading. This also
    // makes sure that cell 2 really is a blanked one, which the table depends on.
    ASSERT_EQ(base::utf8_characters(*(*cm().sectionDBs)[0].vidad_with_blank)[2], "＿");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Set directly, without the A key, so the order of the table need not follow the order of
        // the cycle. The row picks the mode up in its next frames.
        subfuns().subtitleMode = c.mode;
        frames(2);
        EXPECT_EQ(cell(2).label_hanzi->text(), c.blank.hanzi);
        EXPECT_EQ(cell(2).label_fayin->text(), c.blank.pinyin);
        EXPECT_EQ(cell(2).label_hanzi->color(), c.blank.color);
        EXPECT_EQ(cell(2).label_fayin->color(), c.blank.color);
        EXPECT_EQ(cell(0).label_hanzi->text(), c.plain.hanzi);
        EXPECT_EQ(cell(0).label_fayin->text(), c.plain.pinyin);
        EXPECT_EQ(cell(0).label_hanzi->color(), c.plain.color);
    }
}

// A section without a blanked sentence captions its full sentence; no section captions nothing.
// Neither is an error, and neither reads the study file again.
TEST_F(Presenter, NoBlankedFormShowsTheSentenceAndNoSectionShowsNothingWithoutReading) {
    open_ready();
    show_section(1);
    ASSERT_EQ((*cm().sectionDBs)[1].vidad_with_blank, std::optional<std::string>(""));
    EXPECT_EQ(shown_cells(), 4);
    EXPECT_EQ(cell(3).label_hanzi->text(), "界");
    // Reading the study file again puts a new list in place, so the same list two seconds later
    // means that no read took place.
    const auto read = cm().sectionDBs;
    // The display updater stops; the presenter is left with no section.
    updator().stop_all_routines();
    updator().target_index_refered = vesk_ContentManager::kNoSection;
    run_for(2.0);
    EXPECT_EQ(shown_cells(), 0);
    EXPECT_EQ(manager().label_error_msg->text(), "");
    EXPECT_EQ(cm().sectionDBs, read) << "no read again";
}

// A section index past the sections is an error: it is shown and the file is read again, but
// not every frame.
TEST_F(Presenter, AnIndexPastTheSectionsIsShownAndReadsAgainAtMostOnceASecond) {
    open_ready();
    updator().stop_all_routines();
    // There are three sections, so 7 is past the end but is not the value for no section, which
    // the previous test shows to be harmless.
    updator().target_index_refered = 7;
    frames(2);
    const std::string shown = manager().label_error_msg->text();
    EXPECT_TRUE(shown.starts_with(" show subtitle error, position;4,  ")) << shown;
    EXPECT_NE(shown.find("section db length: 3"), std::string::npos) << shown;
    EXPECT_NE(shown.find("target index: 7"), std::string::npos) << shown;
    auto before = cm().sectionDBs;
    int reads = 0;
    // 120 frames are two seconds. At one read a second about two are expected, and the bounds
    // allow one more or fewer, depending on where in the second the counting begins.
    for (int f = 0; f < 120; ++f) {
        frames(1);
        if (cm().sectionDBs != before) {
            ++reads;
            before = cm().sectionDBs;
        }
    }
    EXPECT_GE(reads, 1);
    EXPECT_LE(reads, 3) << "two seconds of frames";
}

// ---- the panel ------------------------------------------------------------------------------

TEST_F(Presenter, ThePanelShowsTheModesTextAndFallsBackToTheWordList) {
    open_ready();
    // The first section has a word list, a meaning and an explanation, so none of the three modes
    // falls back here.
    show_section(0);
    key("Up");
    frames(3);
    // The word list and the explanation share label_shuoming, while the meaning has label_yisi to
    // itself. The label not in use is emptied, or two texts would stand over each other.
    EXPECT_EQ(manager().label_shuoming->text(), "词表 我是新来的人");
    EXPECT_EQ(manager().label_yisi->text(), "");
    key("Z");
    frames(40);
    EXPECT_EQ(manager().label_yisi->text(), "뜻 我是新来的人");
    EXPECT_EQ(manager().label_shuoming->text(), "");
    // The root of the content is moved to the centre for the meaning and away again for the
    // explanation; the 40 frames let that move end.
    EXPECT_NEAR(manager().contentRoot->local_position().y, Subfuns::kContentCentredY, 0.01);
    key("Z");
    frames(40);
    EXPECT_EQ(manager().label_shuoming->text(), "설명 하나");
    EXPECT_NEAR(manager().contentRoot->local_position().y, Subfuns::kContentOffY, 0.01);
    // The third section has no explanation: the word list, and the mode is back at WORD.
    show_section(2);
    EXPECT_EQ(subfuns().showing_contentMode, PANEL::WORD);
    EXPECT_EQ(manager().label_shuoming->text(), "词表 今天天气很好");
    EXPECT_EQ(manager().label_yisi->text(), "");
}

TEST_F(Presenter, ThePanelSlidesInAndItsColourTweenGoes) {
    open_ready();
    key("Up");
    frames(30);
    // Half a second in, the slide is still running. Without this check a panel that jumps straight
    // to its place would pass the ones below.
    EXPECT_GT(tween::running_count(*manager().down_white_bg), 0u) << "half way";
    frames(40);
    auto* bg = manager().down_white_bg->get<widgets::Sprite>();
    EXPECT_EQ(bg->color(), (widgets::Color32{212, 212, 212, 255}).to_color());
    EXPECT_NEAR(row().object().local_position().y, Subfuns::kRowShownY, 0.01);
    EXPECT_NEAR(manager().shuomingTap_onScreen->local_position().x, Subfuns::kTabShownX, 0.01);
    EXPECT_NEAR(manager().dimd_obj->local_position().x, Subfuns::kDimShownX, 0.01);
    // The colour tween is a component on the panel and has to be taken off when it is done, with
    // the final colour staying on the sprite.
    EXPECT_EQ(manager().down_white_bg->get<widgets::TweenColor>(), nullptr) << "removed";
}

// ---- the countdown --------------------------------------------------------------------------

TEST_F(Presenter, TheCountdownShowsThreeTwoOneASecondEachAndHidesAfterFour) {
    open_ready();
    TimeShowing_obj_manager& countdown = *made_.countdown;
    key("T");
    struct Step {
        double after;
        bool shown;
        const char* text;
    };
    // The "1" stays on for two seconds, from 2 s until the countdown hides after 4 s. Its text is
    // left as it was when the object is hidden, so the last step still reads "1".
    const Step steps[] = {
        {0.5, true, "3"}, {1.5, true, "2"}, {2.5, true, "1"}, {3.5, true, "1"}, {4.2, false, "1"}};
    // key() has already run one frame, so the countdown began one frame before now.
    const double start = engine_.time().real_time() - kFrame;
    for (const Step& s : steps) {
        // Runs up to a fixed point counted from the start, so the rounding to whole frames does
        // not add up from step to step.
        run_for(start + s.after - engine_.time().real_time());
        EXPECT_EQ(countdown.rootObj->active_self(), s.shown) << s.after;
        EXPECT_EQ(countdown.label_time->text(), s.text) << s.after;
    }
}

TEST_F(Presenter, TheCountdownKeepsToRealTimeWhenTheGameClockIsSlowed) {
    open_ready();
    // At a quarter of the speed, 4.2 s of real time are about 1.05 s of game time; a countdown on
    // the game clock would still be showing.
    engine_.time().set_time_scale(0.25);
    key("T");
    run_for(4.2);
    EXPECT_FALSE(made_.countdown->rootObj->active_self());
}

// ---- screenshots ----------------------------------------------------------------------------

// Each caption mode, then the panel with the word list and with the meaning.
TEST_F(Presenter, OffscreenShotsOfTheModesAndThePanel) {
    open_ready();
    show_section(0);
    // Paused, so the video does not leave the first section while the pictures are taken.
    key("Space");
    testkit::OffscreenShot shot;
    const std::pair<MODE, const char*> modes[] = {{MODE::ALL, "presenter_all"},
                                                  {MODE::EMPHASIZE, "presenter_emphasize"},
                                                  {MODE::HALF, "presenter_half"},
                                                  {MODE::NONE, "presenter_none"}};
    for (const auto& [mode, name] : modes) {
        subfuns().subtitleMode = mode;
        frames(2);
        shot.shoot(engine_, dir_.path(), name);
    }
    // The loop ended with NONE, which would leave the caption row above the panel empty.
    subfuns().subtitleMode = MODE::EMPHASIZE;
    key("Up");
    frames(80);
    shot.shoot(engine_, dir_.path(), "presenter_panel_word");
    key("Z");
    frames(40);
    shot.shoot(engine_, dir_.path(), "presenter_panel_yisi");
    key("Z");
    frames(40);
    shot.shoot(engine_, dir_.path(), "presenter_panel_shuoming");
}

// ---- the settings scene ---------------------------------------------------------------------

class PresenterSettings : public StudySceneTest {
  protected:
    void open() {
        engine_.register_scene("youtube_maker_main", authoring_scenes::build_presenter_settings);
        engine_.register_scene("main_support", [](engine::Engine& e) { e.create_object("hub"); });
        engine_.load_scene("youtube_maker_main");
        frames(2);
        // Looked up after the load, because opening the scene again makes a new manager and leaves
        // the former pointer useless.
        manager_ = engine_.find("0_SceneManager")->get<SceneManager_ymMain>();
    }
    SceneManager_ymMain* manager_ = nullptr;
};

TEST_F(PresenterSettings, ShowsStoresAndTrimsTheDriveAndFolder) {
    struct Case {
        const char* drive;
        const char* folder;
        const char* stored_drive;
        const char* stored_folder;
        bool complete;
    };
    // Spaces are cut at both ends, but the one inside the folder name stays. The state counts as
    // set when both values are there; one alone keeps the missing colour.
    const Case cases[] = {
        {"", "", "", "", false},
        {" D ", "", "D", "", false},
        {"", "rec", "", "rec", false},
        {" D", " 녹화 폴더 ", "D", "녹화 폴더", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.drive) + "|" + c.folder);
        // Values stored by the previous case would fill the inputs and the state line, and the
        // check of the empty state below would fail.
        engine_.prefs().remove("saved_drive");
        engine_.prefs().remove("saved_folder_name");
        open();
        EXPECT_EQ(manager_->label_current_state->text(), "현재설정-     드라이브:      폴더명: ");
        EXPECT_EQ(manager_->label_current_state->color(), SceneManager_ymMain::kMissingColor);
        // The quotes carry empty text and outer spaces through the script to the inputs, so the
        // trimming is done by the scene and not by the script.
        drive(std::string("type input_drive \"") + c.drive + "\"\ntype input_folder_name \"" +
              c.folder + "\"\ntap onClick_save_info\nframes 2\n");
        EXPECT_EQ(engine_.prefs().get_string("saved_drive"), c.stored_drive);
        EXPECT_EQ(engine_.prefs().get_string("saved_folder_name"), c.stored_folder);
        // Compared with the text for the trimmed values, so a state line built from the raw input
        // would be caught.
        EXPECT_EQ(manager_->label_current_state->text(),
                  SceneManager_ymMain::state_text(c.stored_drive, c.stored_folder));
        EXPECT_EQ(manager_->label_current_state->color(),
                  c.complete ? SceneManager_ymMain::kSetColor : SceneManager_ymMain::kMissingColor);
        // The next start reads them back into the inputs.
        open();
        EXPECT_EQ(manager_->input_drive->value(), c.stored_drive);
        EXPECT_EQ(manager_->input_folder_name->value(), c.stored_folder);
    }
    // Taken after the loop, so the picture shows the last case with both values filled in.
    testkit::OffscreenShot().shoot(engine_, dir_.path(), "presenter_settings");
    drive("key Escape\nframes 2\nexpect scene main_support\n");
}

}  // namespace
