// The playability check: runs over a range of the cached content list through the stream player
// (simulated), their skip rules and list resets, failed tries from the player's error event and
// from the start watchdog, records that cannot be played, the range checks and the single link.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "authoring/SceneManager_check_playWell.h"
#include "authoring/scenes/ToolSceneRegistry.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/TextHolder.h"
#include "platform/services/Clipboard.h"
#include "platform/video/SimulatedSources.h"
#include "platform/video/StreamPlayer.h"
#include "tests/authoring/UploaderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Mode = vesk_Statics::PLAYWELL_CHECK_MODE;

// The backup_host setting and source() both use this value, so a fault set under source(i) is
// found at the address the player resolves for link(i).
constexpr const char* kBackup = "http://backup.test";
// Every frame of a run is a scene load or a short wait; a watchdog run waits out its tries.
constexpr int kFrameLimit = 20000;

// The backup_movie resolver turns a watch link into an address on the host above, and source()
// writes out that same address by hand. Changing the resolver here without changing source() would
// leave the planted faults unmatched, and the links meant to fail would play.
base::Settings check_settings() {
    base::Settings s = testkit::own_settings();
    s.set("video_backend", "simulated");
    s.set("stream_resolver", "backup_movie");
    s.set("backup_host", kBackup);
    return s;
}

// Zero padded to three digits, so code(7) is "c007". The number is the record's index in the
// written list, which lets a typed range of 5 to 7 be checked against codes({5, 6, 7}).
std::string code(int i) {
    return fmt::format("c{:03d}", i);
}
std::string link(int i) {
    return fmt::format("https://www.youtube.com/watch?v=vid{:03d}", i);
}
// The id after v= in link(i) becomes the file name, so a fault for link(7) is set on vid007.mp4.
std::string source(int i) {
    return fmt::format("{}/backup_movie/vid{:03d}.mp4", kBackup, i);
}
// Six parts divided by ♨, with the watch link as the third. A record whose text lacks the marks,
// or whose third part is blank, has no link to play.
std::string raw_subtitle(const std::string& watch_link) {
    return "지금 뭐 하는 거야?♨드라마/환락송_2/工作♨" + watch_link +
           "♨3: 工作♨我在__呢/工作/wo zai gong zuo ne♨1:24";
}

struct Row {
    // Not explicit and with defaults, so {true} in a braced list is a readable test record and
    // {false, "broken"} is a published one with its raw subtitle replaced.
    Row(bool test, std::string raw = {}, bool broken_element = false)
        : test(test), raw(std::move(raw)), broken_element(broken_element) {}
    bool test = false;
    std::string raw;  // empty: the readable raw subtitle of the row's link
    // When set, the written element loses its "level" key while its raw subtitle and link stay as
    // they are.
    bool broken_element = false;
};

video::SimulatedSource failing() {
    video::SimulatedSource s;
    s.fails = true;
    return s;
}
// Such a source raises no error event, so its tries are ended by the start watchdog instead.
video::SimulatedSource never_starting() {
    video::SimulatedSource s;
    s.never_starts = true;
    return s;
}

// The simulated sources are one instance for the whole process. They are cleared before and after
// a test, because a fault left behind would make the same link fail in the next one.
class PlayWellCheck : public uploadtest::UploaderTest {
  protected:
    PlayWellCheck() : uploadtest::UploaderTest(check_settings()) {
        video::SimulatedSources::instance().clear();
        authoring_scenes::register_tool_scenes(engine_);
    }
    ~PlayWellCheck() override { video::SimulatedSources::instance().clear(); }

    // The clip main scene's cache file with these rows (c000, c001, ...).
    void write_list(const std::vector<Row>& rows) {
        nlohmann::json list = nlohmann::json::array();
        // The row's position gives both the filename and the default link, so index, code and
        // video id carry the same number in the checks.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int n = static_cast<int>(i);
            nlohmann::json e = {
                {"filename", code(n)},
                {"level", "2"},
                {"sentence_count", "3"},
                {"raw_subtitles", rows[i].raw.empty() ? raw_subtitle(link(n)) : rows[i].raw},
                {"upload_date", "20240115"},
                {"update_date", "20240116"},
                {"transform", ""},
                {"etc", rows[i].test ? "test" : ""},
                {"show_today", ""}};
            if (rows[i].broken_element) e.erase("level");
            list.push_back(e);
        }
        testkit::write_all(dir_ / "data" / "download" / "contentList.wux", list.dump());
    }
    void write_list(int count, bool test) { write_list(std::vector<Row>(count, Row{test})); }

    // Opening again in the middle of a test gives a new scene while vesk_Statics and the prefs
    // live on; the tests of totals, kept lists and remembered ranges rely on that. The two frames
    // let the load take place before objects are looked up.
    void open() {
        engine_.load_scene("check_playwell");
        testkit::frames(engine_, 2);
    }
    // Throws instead of returning null, so a wrong path fails the test with the path in the
    // message rather than crashing on a null object.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = engine::resolve_object_path(engine_, path);
        if (found == nullptr) throw std::runtime_error("no object " + path);
        return *found;
    }
    std::string text(const std::string& path) {
        return engine::text_holder_of(object(path))->shown_text();
    }
    // A missing object counts as not shown, unlike in object(), and so does one under an inactive
    // parent.
    bool shown(const std::string& path) {
        engine::GameObject* found = engine::resolve_object_path(engine_, path);
        return found != nullptr && found->active_in_hierarchy();
    }
    // Types the range and taps a run's button.
    ::testing::AssertionResult start(const std::string& first, const std::string& last,
                                     const std::string& button) {
        // The bounds are passed on as text, so a test can also type something that is not a whole
        // number. The two frames at the end let the tap act before the caller checks anything.
        return testkit::drive(engine_, "type input_startIndex " + first + "\ntype input_endIndex " +
                                           last + "\ntap " + button + "\nframes 2\n");
    }
    ::testing::AssertionResult good_run(int first, int last) {
        return start(std::to_string(first), std::to_string(last),
                     "onClick_check_goodVDO_from_testContent");
    }
    ::testing::AssertionResult published_run(int first, int last) {
        return start(std::to_string(first), std::to_string(last),
                     "onClick_check_wrongVDO_from_normalContent");
    }
    // Frames until the run has ended; the links the stream player was given, in order (one
    // entry per link, however often it was tried).
    std::vector<std::string> run_to_end() {
        // The link is sampled before the end is tested, so one that is still set in the last frame
        // is not lost. Comparing with the last entry folds the tries of one link together, which
        // works because neighbouring records in these lists have different links.
        std::vector<std::string> given;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            // Looked up anew in each frame, since the run loads scenes and a pointer kept from an
            // earlier frame could belong to a scene that is gone.
            if (auto* player_object = engine::resolve_object_path(engine_, "utubePlayer"))
                if (auto* player = player_object->get<video::StreamPlayer>())
                    if (!player->link().empty() &&
                        (given.empty() || given.back() != player->link()))
                        given.push_back(player->link());
            // The mode alone is not enough: with a load still pending, the callers would check the
            // labels and buttons of the scene about to be replaced.
            if (vesk_Statics::playerWell_checkMode == Mode::NOTHING && !engine_.pending_scene())
                return given;
            testkit::frames(engine_, 1);
        }
        // Not fatal: the caller goes on with the links gathered so far, and its own checks then
        // show how far the run came.
        ADD_FAILURE() << "the run did not end within " << kFrameLimit << " frames";
        return given;
    }
    static std::vector<std::string> codes(std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers)
            out.push_back(code(n));
        return out;
    }
    static std::vector<std::string> links(std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers)
            out.push_back(link(n));
        return out;
    }
    // The static lists can be null. That reads as empty here, so an emptiness check holds for a
    // list not yet made as well as for one without entries.
    static std::vector<std::string> list_of(const vesk_Statics::TextList& list) {
        return list ? *list : std::vector<std::string>{};
    }

    // Built from the base's config() after the base is constructed and before the constructor body
    // runs, which is why the tool scenes can be registered there.
    engine::Engine engine_{config()};
};

TEST_F(PlayWellCheck, RangesVisitTheirRecordsInclusivelyAndStopAtTheListsEnd) {
    struct Case {
        int first;
        int last;
        std::vector<std::string> played;
    };
    // The list has 100 records, c000 to c099. The range 95 to 200 therefore stops at c099 and
    // plays five, and 99 to 99 shows that a range of one record still plays it.
    const Case cases[] = {
        {5, 7, codes({5, 6, 7})},
        {95, 200, codes({95, 96, 97, 98, 99})},
        {99, 99, codes({99})},
    };
    write_list(100, true);
    for (const Case& c : cases) {
        open();
        ASSERT_TRUE(good_run(c.first, c.last));
        run_to_end();
        EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), c.played) << c.first;
        EXPECT_TRUE(shown("onClick_getClipboard_good_list")) << "the result button shows";
        EXPECT_FALSE(shown("onClick_getClipboard_error_list"));
        EXPECT_EQ(engine_.prefs().get_int(SceneManager_check_playWell::kStartPref), c.first);
        // The end is stored as typed: the second case keeps 200 although its run stopped at 99.
        EXPECT_EQ(engine_.prefs().get_int(SceneManager_check_playWell::kEndPref), c.last);
    }
    // 3 + 5 + 1 links from the three runs. The total goes on over runs, while the list of played
    // codes held just the last run's in each pass.
    EXPECT_EQ(vesk_Statics::total_URLCorrect_count, 9) << "the process total of played links";
    open();
    EXPECT_EQ(object("input_startIndex").get<widgets::TextInput>()->value(), "99")
        << "the inputs show the last range";
    EXPECT_NE(text("label_urlError_count").find("TOTAL URL GOOD count: 9"), std::string::npos)
        << text("label_urlError_count");
}

TEST_F(PlayWellCheck, EachRunSkipsTheOtherKindOfRecord) {
    // 0 test, 1 published, 2 published, 3 test, 4 published
    write_list({{true}, {false}, {false}, {true}, {false}});
    open();
    ASSERT_TRUE(published_run(0, 4));
    EXPECT_EQ(run_to_end(), links({1, 2, 4})) << "a test record is skipped; the next one plays";
    EXPECT_TRUE(shown("onClick_getClipboard_error_list"));
    EXPECT_TRUE(list_of(vesk_Statics::cantPlay_contentName_arrayList).empty());

    // The same cached list, now for the other kind: the records 1, 2 and 4 played above are the
    // ones to be skipped.
    open();
    ASSERT_TRUE(good_run(0, 4));
    EXPECT_EQ(run_to_end(), links({0, 3})) << "published records are skipped";
    EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), codes({0, 3}));
}

TEST_F(PlayWellCheck, AStartedRunMakesItsListsNewAndAPublishedRunKeepsThePlayedList) {
    write_list({{true}, {true}, {false}, {false}});
    // One failing link among the test records (1) and one among the published (3), so both runs
    // have a link that plays and a link that does not.
    video::SimulatedSources::instance().set(source(1), failing());
    video::SimulatedSources::instance().set(source(3), failing());
    open();
    ASSERT_TRUE(good_run(0, 1));
    run_to_end();
    EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), codes({0}));
    EXPECT_EQ(list_of(vesk_Statics::cantPlay_contentName_arrayList), codes({1}));
    testkit::drive(engine_, "tap onClick_getClipboard_good_list\n");
    // The copied text is the played codes, a divider, then the codes that still fail; the error
    // button further down copies the failing codes alone.
    EXPECT_EQ(engine_.local<services::Clipboard>().text(),
              "c000\r\n==========================\r\n still bad:   c001");
    EXPECT_EQ(text("label_result"), engine_.local<services::Clipboard>().text());

    open();
    ASSERT_TRUE(published_run(2, 3));
    run_to_end();
    EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), codes({0}))
        << "the played list of the test run stays";
    EXPECT_EQ(list_of(vesk_Statics::cantPlay_contentName_arrayList), codes({3}))
        << "the failing list starts anew";
    testkit::drive(engine_, "tap onClick_getClipboard_error_list\n");
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), "c003");

    open();
    // The range leaves out the failing record 1, so an empty failing list afterwards shows that
    // c003 from the published run was dropped.
    ASSERT_TRUE(good_run(0, 0));
    run_to_end();
    EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), codes({0}))
        << "a test run makes both lists new";
    EXPECT_TRUE(list_of(vesk_Statics::cantPlay_contentName_arrayList).empty());
}

TEST_F(PlayWellCheck, ALinkThatFailsOrNeverStartsIsTriedThriceThenRecordedAndTheRunMovesOn) {
    struct Case {
        const char* what;
        video::SimulatedSource source;
        double at_least_seconds;
    };
    const double watchdog = SceneManager_check_playWell::kStartWatchdogSeconds;
    // One more than the limit: failures up to the limit are followed by another try, and the
    // failure after them gives the link up.
    const int tries = SceneManager_check_playWell::kMaxFailedTries + 1;
    // The lower bound in seconds tells the two ways apart. A link that does not start has to wait
    // out the watchdog in each try, while an error event may come at once and so has no minimum.
    const Case cases[] = {
        {"the player's error event", failing(), 0.0},
        {"the start watchdog", never_starting(), tries * watchdog},
    };
    for (const Case& c : cases) {
        // This total belongs to the process and not to the run; without the reset the second case
        // would find 2.
        vesk_Statics::total_URLerror_count = 0;
        write_list(3, false);
        video::SimulatedSources::instance().clear();
        video::SimulatedSources::instance().set(source(1), c.source);
        open();
        const double began = engine_.time().real_time();
        ASSERT_TRUE(published_run(0, 2));
        // Link 1 stands here once although it was tried several times, because run_to_end() folds
        // repeated tries together.
        EXPECT_EQ(run_to_end(), links({0, 1, 2})) << c.what << ": the run goes past the link";
        EXPECT_GE(engine_.time().real_time() - began, c.at_least_seconds) << c.what;
        EXPECT_EQ(list_of(vesk_Statics::cantPlay_contentName_arrayList), codes({1})) << c.what;
        EXPECT_EQ(vesk_Statics::total_URLerror_count, 1) << c.what;
        // The count of tries is back at zero once the link is given up, so the next link starts
        // with its full number of tries.
        EXPECT_EQ(vesk_Statics::url_error_count_asTry_inThisScene, 0) << c.what;
        EXPECT_NE(text("label_urlError_count").find("TOTAL URL ERROR count: 1"), std::string::npos);
    }
}

TEST_F(PlayWellCheck, AFailedTryShowsInTheErrorCountAndTheLinkIsPlayedAgain) {
    write_list(1, false);
    video::SimulatedSources::instance().set(source(0), failing());
    open();
    ASSERT_TRUE(published_run(0, 0));
    // Long enough for the first failure to arrive, but shorter than the pause before the second
    // try, so the count is seen at exactly 1.
    testkit::frames(engine_, 3);
    EXPECT_EQ(vesk_Statics::url_error_count_asTry_inThisScene, 1);
    EXPECT_EQ(text("label_errorCount"), "error count: 1");
    // The extra tenth of a second carries the clock past the pause, so the second try has also
    // failed by the time of the check.
    testkit::run_for_real(engine_, SceneManager_check_playWell::kRetryPauseSeconds + 0.1);
    EXPECT_EQ(vesk_Statics::url_error_count_asTry_inThisScene, 2) << "tried again after a pause";
    run_to_end();
    EXPECT_EQ(list_of(vesk_Statics::cantPlay_contentName_arrayList), codes({0}));
}

TEST_F(PlayWellCheck, RecordsThatCannotBePlayedAdvanceTheRunAndAreRecordedAsFailing) {
    // Records 1 to 3 are unplayable in three different ways: no ♨ parts, a readable subtitle in an
    // element without "level", and a link part of spaces. The good ones at both ends show that the
    // run starts normally and gets past the bad ones.
    write_list(
        {{false},
         {false, "no parts at all"},
         {false, "", true},
         {false, "지금♨드라마/환락송_2/工作♨   ♨3: 工作♨我在__呢/工作/wo zai gong zuo ne♨1:24"},
         {false}});
    open();
    ASSERT_TRUE(published_run(0, 4));
    EXPECT_EQ(run_to_end(), links({0, 4}));
    EXPECT_EQ(list_of(vesk_Statics::cantPlay_contentName_arrayList), codes({1, 2, 3}))
        << "a raw subtitle that does not split, an error record, an empty link";
    // One for each unplayable record: they are not tried again the way a failing link is.
    EXPECT_EQ(vesk_Statics::total_URLerror_count, 3);
}

TEST_F(PlayWellCheck, TheRangeIsCheckedBeforeAnythingIsStored) {
    write_list(10, true);
    open();
    // Known values that none of the refused ranges contains as a pair, so any storing before the
    // check would show.
    engine_.prefs().set_int(SceneManager_check_playWell::kStartPref, 1);
    engine_.prefs().set_int(SceneManager_check_playWell::kEndPref, 2);
    struct Case {
        const char* first;
        const char* last;
    };
    // Not a number, a fraction, and an end before the start. A negative start is not among them,
    // because it is corrected to 0 further down instead of being refused.
    for (const Case& c : {Case{"x", "5"}, Case{"3", "5.5"}, Case{"6", "4"}}) {
        ASSERT_TRUE(start(c.first, c.last, "onClick_check_goodVDO_from_testContent"));
        EXPECT_EQ(vesk_Statics::playerWell_checkMode, Mode::NOTHING) << c.first << " " << c.last;
        EXPECT_EQ(engine_.prefs().get_int(SceneManager_check_playWell::kStartPref), 1);
        EXPECT_EQ(engine_.prefs().get_int(SceneManager_check_playWell::kEndPref), 2);
        EXPECT_FALSE(text("label_progress").empty()) << "the screen says why";
    }
    ASSERT_TRUE(good_run(-5, 1));
    EXPECT_EQ(engine_.prefs().get_int(SceneManager_check_playWell::kStartPref), 0)
        << "the start is clamped";
    run_to_end();
    EXPECT_EQ(list_of(vesk_Statics::canPlay_contentName_arrayList), codes({0, 1}));
}

TEST_F(PlayWellCheck, ASingleLinkPlaysByHandAndAFailingOneSaysSo) {
    write_list(1, true);
    // Record 7 is not in the one-record list: a link typed by hand needs no record.
    video::SimulatedSources::instance().set(source(7), failing());
    open();
    // The spaces around the link have to be gone by the time the player gets it, as the comparison
    // with link(3) shows.
    ASSERT_TRUE(testkit::drive(
        engine_, "type input_url   " + link(3) + "  \ntap onClick_url_test\nframes 4\n"));
    EXPECT_EQ(object("utubePlayer").get<video::StreamPlayer>()->link(), link(3));
    EXPECT_EQ(text("label_progress"), "started: " + link(3));
    EXPECT_EQ(vesk_Statics::url_to_check, "") << "taken once";
    EXPECT_EQ(vesk_Statics::playerWell_checkMode, Mode::NOTHING);

    ASSERT_TRUE(testkit::drive(engine_, "type input_url " + link(7) + "\ntap onClick_url_test\n"));
    // Four pauses of time cover the pauses between the tries of one link, so the final message has
    // replaced those of the single tries.
    testkit::run_for_real(engine_, 4 * SceneManager_check_playWell::kRetryPauseSeconds);
    EXPECT_EQ(text("label_progress"), "did not play: " + link(7));
    // A failure by hand is reported in the label alone; the list of failing codes belongs to runs.
    EXPECT_TRUE(list_of(vesk_Statics::cantPlay_contentName_arrayList).empty());
}

TEST_F(PlayWellCheck, WithoutACachedListARunEndsSayingWhatToDo) {
    open();
    ASSERT_TRUE(good_run(0, 3));
    EXPECT_EQ(vesk_Statics::playerWell_checkMode, Mode::NOTHING);
    EXPECT_NE(text("label_progress").find("클립 메인"), std::string::npos);
}

TEST_F(PlayWellCheck, TheLinkListHasEveryRecordAndLeavingEndsTheRun) {
    write_list({{true}, {false, "broken"}});
    open();
    ASSERT_TRUE(testkit::drive(engine_, "tap onClick_cantPlay_list\n"));
    // One line per record with code, tab and link, ended by CR LF. The second record's subtitle
    // does not split, so its link column is empty but its line stays.
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), "c000\t" + link(0) + "\r\nc001\t\r\n");
    // A link that does not start holds the run at its first record, so Escape surely comes while
    // the run is still going.
    video::SimulatedSources::instance().set(source(0), never_starting());
    ASSERT_TRUE(good_run(0, 1));
    ASSERT_EQ(vesk_Statics::playerWell_checkMode, Mode::CHEK_GOOD_FROM_TEST);
    ASSERT_TRUE(testkit::drive(engine_, "key Escape\nframes 2\n"));
    EXPECT_EQ(vesk_Statics::playerWell_checkMode, Mode::NOTHING);
}

}  // namespace
