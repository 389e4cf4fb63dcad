// The advert list "1_List" against the real makers' server on a loopback port: the restore rules
// of every start (flags by modes), the offline start from the saved catalogue, the up-to-date
// test and its prompts, deleting from the history, and a download cancelled half-way.
// $VESK_KEEP_SCREENSHOTS names a folder that keeps a copy of every picture (OffscreenShot.h).
#include "adverts/scenes/ListScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "adverts/DetailFuncs_list.h"
#include "adverts/LikeManager.h"
#include "adverts/ListItem_manager.h"
#include "adverts/SceneManager_list.h"
#include "adverts/StudyHistory_Manager.h"
#include "core/AdvertContentList.h"
#include "core/Data_updateVersion_manager.h"
#include "core/Download_popupManager.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/base/Settings.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/ButtonMessage.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ProgressBar.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Texture.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertSite.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/PictureFixture.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SlowRelay.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/Undeletable.h"
#include "tests/support/ZipFixture.h"

namespace fs = std::filesystem;

namespace {

// The limit for each wait in until(). A condition that does not come true in time fails with its
// own text instead of hanging the run.
constexpr auto kDeadline = std::chrono::seconds(60);
using MODE = Pelto_Statics::SHOW_LIST_MODE;
using testkit::Rgb;

// Level 1 holds five adverts, level 2 four, level 3 one; each has its own picture colour.
struct Advert {
    const char* key;
    const char* level;
    // The dates fall from row to row within a level, and the expected lists below follow them: the
    // newest upload stands first.
    const char* upload;
};
// The index in this table also picks the picture colour, so reordering the rows changes colours
// but not expectations. Moving an advert between levels breaks kLevel1 or kLevel2.
constexpr Advert kAdverts[] = {
    {"ad_a1", "1", "20240305"}, {"ad_a2", "1", "20240304"}, {"ad_a3", "1", "20240303"},
    {"ad_a4", "1", "20240302"}, {"ad_a5", "1", "20240301"}, {"ad_b1", "2", "20240305"},
    {"ad_b2", "2", "20240304"}, {"ad_b3", "2", "20240303"}, {"ad_b4", "2", "20240302"},
    {"ad_c1", "3", "20240301"},
};
// One update time for the served records. The up-to-date test measures its stored times as whole
// days from it.
constexpr const char* kUpdate = "20240310";

// Index 0 gives (0, 250, 120) and index 9 gives (180, 70, 120), so no two of the ten adverts share
// a colour. Indexes above 12 would push green below zero (250 - 260). The fixed blue of 120 keeps
// them apart from the near-black pictures of the extra rows.
Rgb colour_of(std::size_t i) {
    return {static_cast<int>(20 * i), static_cast<int>(250 - 20 * i), 120};
}

class ListSceneTest : public popuptest::PopupTest {
  public:
    // The order matters: the local paths are set before thumb() is used, because it builds on
    // local_thumbs_path. The site has its ten rows before a test calls serve(); tests that need
    // more rows add them ahead of that call too.
    ListSceneTest() : site_(server_dir_.path() / "root") {
        SceneManager_select::set_local_paths(engine_.folders().persistent_data());
        for (const Advert& advert : kAdverts)
            site_.add_row(testkit::advert_row(advert.key, advert.level, advert.upload, kUpdate));
        // Every picture on the phone already: no start fetches any.
        fs::create_directories(Pelto_Statics::local_thumbs_path);
        // Each file gets the colour of its advert's index, which is what previewed() uses to turn
        // a picture back into a key.
        for (std::size_t i = 0; i < std::size(kAdverts); ++i)
            testkit::write_all(thumb(kAdverts[i].key), testkit::png_bytes(colour_of(i)));
        advert_scenes::register_list_scenes(engine_);
        // The neighbouring scenes are registered empty. Moving to one then shows in
        // active_scene_name() without building anything of it.
        for (const char* name : {scene_names::kSelector, scene_names::kAdvertStudy})
            engine_.register_scene(name, [](engine::Engine&) {});
        // Makes the first start open on level 1, which the restore cases take as their starting
        // point.
        engine_.prefs().set_string("last_saved_level", "level1");
    }

    // Starts the makers' server and points main_host at it. The settings stay in own_, so that
    // later changes of the host keep the zip password and the rest.
    void serve() {
        own_ = testkit::own_settings();
        own_.set("pelto_zip_pw", testkit::kZipPw);
        own_.set("main_host", site_.start());
        base::install_settings(own_);
    }
    // Swaps only the host and installs the settings again. The site itself goes on running, so it
    // is the address that makes the next start fail to connect.
    void go_offline() {
        own_.set("main_host", testkit::kNoServer);
        base::install_settings(own_);
    }
    static fs::path thumb(const std::string& key) {
        return fs::path(Pelto_Statics::local_thumbs_path) / (key + ".img_thumb");
    }

    // Looked up anew at each call because a scene load builds the list again. Do not keep the
    // result, or references reached through it, across open() or reopen_after_reload(). Null when
    // the holder is not found, as in another scene.
    SceneManager_list* list() {
        engine::GameObject* holder = engine_.find(SceneManager_list::kObjectName);
        return holder != nullptr ? holder->get<SceneManager_list>() : nullptr;
    }
    DetailFuncs_list& funcs() { return *list()->detailFuncs; }
    // This and its neighbours use list() without a null check, so the list scene must be standing
    // when they are called.
    OneBtn_popupManager& one_button() { return *list()->OneBtn_popupObj; }
    TwoBtn_popupManager& two_button() { return *list()->twoBtn_popupObj; }
    // Checks each step for null, because the waits below call it on frames where the list or its
    // popup may not be there yet.
    bool one_button_shown() {
        return list() != nullptr && one_button().root && one_button().root->active_in_hierarchy();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. That is why tests
    // assert the state they need again after a wait, for example is_list_ready() after open().
    void until(const std::function<bool()>& done, const std::string& what) {
        ASSERT_TRUE(testkit::frames_within(engine_, done, kDeadline)) << what;
    }
    // Loads the list and runs it until its rows are built, a popup stands or it moved on.
    void open() {
        engine_.load_scene(scene_names::kAdvertList);
        // One frame passes before the first look. Without it the list from before the load, still
        // ready, could satisfy the condition at once.
        frames(1);
        until(
            [&] {
                // Three ways to be done: another scene took over (a restore may go to 0_Loading),
                // the rows are built, or a popup stands instead of rows. The caller has to tell
                // them apart.
                return engine_.active_scene_name() != scene_names::kAdvertList ||
                       (list() != nullptr && (list()->is_list_ready() || one_button_shown()));
            },
            "the list opens");
    }
    // After the first rows: the list settled (a scene load in flight taken too).
    void reopen_after_reload() {
        // Same wait as open() but without loading anything: here a tap or a popup button has
        // already asked for the reload.
        frames(1);
        until(
            [&] {
                return engine_.active_scene_name() != scene_names::kAdvertList ||
                       (list() != nullptr && (list()->is_list_ready() || one_button_shown()));
            },
            "the list comes back");
    }
    // Keys in the order shown, so comparing the result checks the sorting as well as the
    // selection.
    std::vector<std::string> row_keys() {
        std::vector<std::string> keys;
        for (const auto& record : list()->shown_records())
            keys.push_back(record->common_fileName);
        return keys;
    }
    // Skips empty entries in list_item_objs and throws when the key has no row, so a wrong key
    // ends the test with its name instead of a null dereference.
    engine::GameObject& row(const std::string& key) {
        for (const engine::ObjectRef& object : list()->list_item_objs)
            if (object && object->get<ListItem_manager>()->listDataSet->common_fileName == key)
                return *object;
        throw std::runtime_error("no row " + key);
    }
    engine::GameObject& go_button(const std::string& key) {
        return *row(key).get<ListItem_manager>()->goBtn;
    }
    // Searches the whole catalogue in memory, not just the rows shown, so it finds adverts of
    // other levels too. listDataSet_raw must be loaded. It hands back the shared record itself,
    // which lets tests compare pointers with target_listDataSet.
    Pelto_Statics::Record record(const std::string& key) const {
        for (const auto& r : *Pelto_Statics::listDataSet_raw)
            if (r->common_fileName == key) return r;
        return nullptr;
    }
    // The advert whose picture the front preview shows, once it has decoded.
    std::string previewed() {
        std::string key;
        until(
            [&] {
                // The image stays empty until it is decoded, so the wait goes on. A picture with a
                // colour outside kAdverts, such as that of an extra row, also keeps it waiting;
                // after a timeout the returned key is empty.
                const auto& image = list()->texture_thumb1->image();
                if (!image) return false;
                const Rgb middle = testkit::middle_colour(*image);
                for (std::size_t i = 0; i < std::size(kAdverts); ++i)
                    if (middle == colour_of(i)) key = kAdverts[i].key;
                return !key.empty();
            },
            "a preview shows");
        return key;
    }
    float scroll() { return list()->scrollBar->value(); }
    // A row's button as the driver names it.
    static std::string row_path(const std::string& key, const std::string& button) {
        return "UI Root/list_scrollView/list_content/list_items/" + key + "/root/" + button;
    }
    void tap(const std::string& path) {
        // The path is quoted because it can hold a space, as in "UI Root".
        ASSERT_TRUE(testkit::drive(engine_, "tap \"" + path + "\""));
    }
    // Public like the rest of the fixture: the `leave` functions of the restore cases are plain
    // lambdas and reach it from outside.
    engine::PrefStore& prefs() { return engine_.prefs(); }

    testkit::SettingsGuard settings_guard_;
    // Must stay declared before site_, whose constructor takes a path inside this folder; members
    // are built in the order of declaration.
    testkit::TempFolder server_dir_;
    testkit::AdvertSite site_;
    base::Settings own_;
    testkit::OffscreenShot shot_;
};

// ---- restore rules ---------------------------------------------------------------------------

struct RestoreCase {
    // Becomes part of the test's name in gtest, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // What the last scene left, after a fresh start on level 1 (`catalogue` false: none kept).
    std::function<void(ListSceneTest&)> leave;
    bool catalogue = true;
    // False swaps the host after the first start, so only the second one runs without a server.
    bool online = true;
    // Expected.
    const char* scene = "1_List";
    // An empty optional or a null pointer in these fields means the value is not checked. `rows`
    // has no such state: it is compared whenever the list scene is expected without a message.
    std::optional<MODE> mode = std::nullopt;
    std::vector<std::string> rows = {};
    const char* preview = nullptr;
    std::optional<float> scroll = std::nullopt;        // right when the rows are built
    std::optional<float> later_scroll = std::nullopt;  // after the level's own value came in
    // When set, the test checks the popup's text and the fail count and stops there; rows, scroll
    // and preview are not looked at.
    const char* message = nullptr;
    // The count after the start under test. For example, `leave` sets 2, the failed start makes it
    // 3 and a retry is still offered; from 3 it becomes 4 and the list announces that it quits.
    int fail_count = 0;
};

// Puts the statics in the state a return from the study scene leaves. A null key leaves no last
// record, which is the case that goes to 0_Loading. With a key, listDataSet_raw must be loaded,
// since the record is taken from there.
void study_left(float scroll, const char* key) {
    Pelto_Statics::is_restart_scene_by_showList = true;
    Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll = true;
    Pelto_Statics::last_scrollBar_value = scroll;
    Pelto_Statics::last_showed_listDataSet = nullptr;
    if (key == nullptr) return;
    for (const auto& r : *Pelto_Statics::listDataSet_raw)
        if (r->common_fileName == key) Pelto_Statics::last_showed_listDataSet = r;
}

const std::vector<std::string> kLevel1 = {"ad_a1", "ad_a2", "ad_a3", "ad_a4", "ad_a5"};
const std::vector<std::string> kLevel2 = {"ad_b1", "ad_b2", "ad_b3", "ad_b4"};

class ListRestore : public ListSceneTest, public ::testing::WithParamInterface<RestoreCase> {};

// Two starts per case: a normal online one that fills the catalogue in memory and on disk, then
// `leave` changes the statics, and the second start is the one judged.
TEST_P(ListRestore, TheNextStartFollowsWhatTheLastOneLeft) {
    const RestoreCase& c = GetParam();
    serve();
    open();
    ASSERT_TRUE(list()->is_list_ready());
    ASSERT_EQ(row_keys(), kLevel1);
    ASSERT_EQ(previewed(), "ad_a1");
    // Written after the first start so that only the second can pick it up. It differs from the
    // 0.7 that study_left() leaves, so the two sources of the scroll value can be told apart.
    engine_.prefs().set_float("level_1_scroll", 0.25f);
    if (!c.catalogue) {
        // Both copies have to go. With the file left, an offline start would open the saved list
        // instead of showing the popup.
        Pelto_Statics::listDataSet_raw.reset();
        fs::remove(AdvertContentList::cache_file(Pelto_Statics::local_download_path));
    }
    if (!c.online) go_offline();
    // Runs last before the start, so nothing here overwrites what it sets. A `leave` that looks up
    // records needs `catalogue` to be true.
    c.leave(*this);
    open();

    ASSERT_EQ(engine_.active_scene_name(), c.scene);
    if (c.mode) {
        EXPECT_EQ(Pelto_Statics::show_list_mode, *c.mode);
    }
    if (c.message != nullptr) {
        ASSERT_TRUE(one_button_shown());
        EXPECT_EQ(one_button().labelMsg->text(), c.message);
        EXPECT_EQ(Pelto_Statics::connect_fail_count, c.fail_count);
        return;
    }
    // Past this point the checks read the list's own objects, which do not exist in 0_Loading.
    if (std::string(c.scene) != scene_names::kAdvertList) return;
    EXPECT_FALSE(one_button_shown()) << one_button().labelMsg->text();
    EXPECT_EQ(row_keys(), c.rows);
    if (c.scroll) {
        EXPECT_FLOAT_EQ(scroll(), *c.scroll);
    }
    if (c.later_scroll) {
        // Waits for a cull tick and then the delay of the level's own scroll. In the five-row case
        // the bar reads 0.7 right after the rows are built and 0.25 after this wait.
        run_for(DetailFuncs_list::kCullSeconds + SceneManager_list::kLevelScrollDelay);
        EXPECT_FLOAT_EQ(scroll(), *c.later_scroll);
    }
    if (c.preview != nullptr) {
        // Checks the picture and the remembered record separately, because the front preview could
        // be right while the next restore would start from another advert.
        EXPECT_EQ(previewed(), c.preview);
        ASSERT_NE(Pelto_Statics::last_showed_listDataSet, nullptr);
        EXPECT_EQ(Pelto_Statics::last_showed_listDataSet->common_fileName, c.preview);
    }
    // A start has to use up its restore flags. One left set would make the next, unrelated start
    // restore again.
    EXPECT_FALSE(Pelto_Statics::is_restart_scene_by_showList);
    EXPECT_FALSE(Pelto_Statics::is_restart_scene_by_searching);
    EXPECT_FALSE(Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll);
}

const RestoreCase kRestoreCases[] = {
    {.name = "BackFromStudyFiveRowsKeepTheScrollAndRecord",
     .leave = [](ListSceneTest&) { study_left(0.7f, "ad_a3"); },
     .mode = MODE::ALL,
     .rows = kLevel1,
     .preview = "ad_a3",
     .scroll = 0.7f,
     .later_scroll = 0.25f},
    {.name = "BackFromStudyFourRowsStartAtTheTop",
     .leave =
         [](ListSceneTest& t) {
             // The saved level picks the rows, so it must change before the start. Level 2 has
             // four rows, one fewer than the case above, and there the 0.7 left behind is expected
             // to give way to 0.
             t.prefs().set_string("last_saved_level", "level2");
             study_left(0.7f, "ad_b3");
         },
     .mode = MODE::ALL,
     .rows = kLevel2,
     .preview = "ad_b3",
     .scroll = 0.0f},
    {.name = "SearchResultsClearTheRestore",
     .leave =
         [](ListSceneTest& t) {
             // Sets the keep-scroll and last-record state on purpose: the search must win, with
             // the scroll at 0 and the first result previewed instead of ad_a3.
             study_left(0.7f, "ad_a3");
             Pelto_Statics::is_restart_scene_by_searching = true;
             // Handed over as ad_c1, ad_b2 but expected as ad_b2, ad_c1, so the case also checks
             // that the list orders the results itself: 20240304 comes before 20240301. The two
             // are from different levels, neither of them the saved one.
             Pelto_Statics::searched_listDataset =
                 Pelto_Statics::ListDataSets::value_type{t.record("ad_c1"), t.record("ad_b2")};
             Pelto_Statics::show_list_mode = MODE::SEARCHED;
         },
     .mode = MODE::SEARCHED,
     .rows = {"ad_b2", "ad_c1"},
     .preview = "ad_b2",
     .scroll = 0.0f},
    {.name = "ADeletedHistoryRecordPreviewsTheFirstRow",
     .leave =
         [](ListSceneTest&) {
             // The last shown advert, ad_a4, is registered as deleted and is not among the history
             // rows, so the preview has to fall back to the first one. ad_b1 has the newer upload
             // yet stands second: the history does not follow the upload date.
             StudyHistory_Manager history;
             for (const char* key : {"ad_a2", "ad_b1"}) {
                 history.register_to_history(key);
                 history.save_studied_time_as_now(key);
             }
             history.register_to_deleted("ad_a4");
             Pelto_Statics::show_list_mode = MODE::HISTORY;
             study_left(0.7f, "ad_a4");
         },
     .mode = MODE::HISTORY,
     .rows = {"ad_a2", "ad_b1"},
     .preview = "ad_a2"},
    {.name = "AMissingRecordGoesThroughTheEntry",
     .leave = [](ListSceneTest&) { study_left(0.7f, nullptr); },
     .scene = "0_Loading"},
    {.name = "FlagsWithoutACatalogueInMemoryMakeAFreshStart",
     .leave =
         [](ListSceneTest&) {
             // Every restore flag is set, but there are no records to restore from. The start is
             // expected to ignore them, fetch the catalogue and open level 1 at the top in mode
             // ALL.
             Pelto_Statics::is_restart_scene_by_showList = true;
             Pelto_Statics::is_restart_scene_but_keep_thumb_n_scroll = true;
             Pelto_Statics::is_restart_scene_by_searching = true;
             Pelto_Statics::last_scrollBar_value = 0.7f;
             Pelto_Statics::show_list_mode = MODE::SEARCHED;
         },
     .catalogue = false,
     .mode = MODE::ALL,
     .rows = kLevel1,
     .preview = "ad_a1",
     .scroll = 0.0f},
    {.name = "FavouritesWithoutAnyFallBackToTheLevel",
     .leave =
         [](ListSceneTest&) {
             // No advert was liked, so this mode would have no rows to show; the mode itself is
             // expected to change back to ALL, not just the rows.
             Pelto_Statics::is_restart_scene_by_showList = true;
             Pelto_Statics::show_list_mode = MODE::LIKE;
         },
     .mode = MODE::ALL,
     .rows = kLevel1,
     .preview = "ad_a1"},
    {.name = "TheThirdFailedStartStillOffersARetry",
     .leave = [](ListSceneTest&) { Pelto_Statics::connect_fail_count = 2; },
     .catalogue = false,
     .online = false,
     .message = SceneManager_list::kCannotLoad,
     .fail_count = 3},
    {.name = "TheFourthFailedStartQuits",
     .leave = [](ListSceneTest&) { Pelto_Statics::connect_fail_count = 3; },
     .catalogue = false,
     .online = false,
     .message = SceneManager_list::kQuitting,
     .fail_count = 4},
};

INSTANTIATE_TEST_SUITE_P(Matrix, ListRestore, ::testing::ValuesIn(kRestoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- offline start ---------------------------------------------------------------------------

TEST_F(ListSceneTest, AnOfflineStartOpensTheSavedListWithFourteenPicturesMissingNotFifteen) {
    // Ten more adverts on level 1 make 15 rows there and 20 adverts in the catalogue, enough to
    // take away 15 pictures.
    std::vector<std::string> extra;
    for (int i = 0; i < 10; ++i) {
        extra.push_back("ad_x" + std::to_string(i));
        site_.add_row(testkit::advert_row(extra.back(), "1", "20240201", kUpdate));
        testkit::write_all(thumb(extra.back()), testkit::png_bytes({1, 2, 3}));
    }
    serve();
    // This online start is what saves the catalogue the offline starts read.
    open();
    ASSERT_EQ(list()->shown_records().size(), 15u);
    go_offline();
    const struct {
        int missing;
        bool opens;
    } cases[] = {{14, true}, {15, false}};
    // The order counts. Removals add up from case to case, and the fail count is expected to be 0
    // after the start that opens and 1 after the one that does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        std::vector<std::string> keys = extra;
        for (const Advert& advert : kAdverts)
            keys.push_back(advert.key);
        // Takes the first keys of the combined list: 14 are the ten extra adverts and ad_a1 to
        // ad_a4, and 15 adds ad_a5. Files already gone from the first case do no harm, as
        // fs::remove only returns false for them.
        for (int i = 0; i < c.missing; ++i)
            fs::remove(thumb(keys[static_cast<std::size_t>(i)]));
        // Without this the start could use the records in memory and never read the saved file.
        Pelto_Statics::listDataSet_raw.reset();
        open();
        if (c.opens) {
            ASSERT_TRUE(list()->is_list_ready());
            EXPECT_FALSE(one_button_shown());
            EXPECT_EQ(list()->shown_records().size(), 15u) << "the saved catalogue, level 1";
            EXPECT_EQ(Pelto_Statics::connect_fail_count, 0);
        } else {
            ASSERT_TRUE(one_button_shown());
            EXPECT_EQ(one_button().labelMsg->text(), SceneManager_list::kCannotLoad);
            EXPECT_TRUE(list()->shown_records().empty());
            EXPECT_EQ(Pelto_Statics::connect_fail_count, 1);
        }
    }
}

// ---- culling ---------------------------------------------------------------------------------

TEST_F(ListSceneTest, RowsOutsideTheBandAreSwitchedOffAtTheNextTickAndBackOnWhenTheyReturn) {
    // Twenty older adverts come after the five of level 1, giving 25 rows with ad_y19 at the very
    // bottom. The two-digit number keeps the keys in numeric order when sorted as text.
    for (int i = 0; i < 20; ++i) {
        const std::string key = fmt::format("ad_y{:02d}", i);
        site_.add_row(testkit::advert_row(key, "1", "20240201", kUpdate));
        testkit::write_all(thumb(key), testkit::png_bytes({1, 2, 3}));
    }
    serve();
    open();
    ASSERT_EQ(list()->shown_records().size(), 25u);
    // Tells whether a row is switched on, and checks on the way that its tap area agrees with its
    // content. A hidden row must not go on taking taps. The row object is found either way; only
    // these two parts are switched.
    const auto on = [&](const std::string& key) {
        engine::GameObject& r = row(key);
        const bool content = r.get<ListItem_manager>()->root->active_self();
        EXPECT_EQ(r.find_child("onTap_list")->active_self(), content) << key;
        return content;
    };
    const std::string first = "ad_a1", last = "ad_y19";
    EXPECT_TRUE(on(first));
    EXPECT_FALSE(on(last)) << "far below the screen";
    auto* view = engine_.find(advert_scenes::kListViewName)->get<widgets::ScrollView>();
    // 1 is the bottom of the list and 0 the top. Culling does not follow the scroll at once, so
    // one frame later the old state is still expected.
    view->set_scroll_value(1.0f);
    frames(1);
    EXPECT_TRUE(on(first)) << "not before the next tick";
    // One cull period plus a small margin, so that a tick surely falls inside the wait.
    run_for(DetailFuncs_list::kCullSeconds + 0.02);
    EXPECT_FALSE(on(first));
    EXPECT_TRUE(on(last));
    view->set_scroll_value(0.0f);
    run_for(DetailFuncs_list::kCullSeconds + 0.02);
    EXPECT_TRUE(on(first));
    EXPECT_FALSE(on(last));
}

// ---- going to an advert ----------------------------------------------------------------------

void put_package(const std::string& key, const std::string& video = "old video") {
    // Lays a package down as a finished download would leave it, with contents that a later check
    // can tell from the new ones.
    const fs::path folder = fs::path(Pelto_Statics::local_contents_path) / key;
    fs::create_directories(folder);
    testkit::write_all(folder / (key + ".mp4"), video);
    testkit::write_all(folder / (key + ".wux"), "old study");
}

TEST_F(ListSceneTest, TheUpToDateTestAndThePromptsWithThePackageSize) {
    // The newest upload date puts this row at the top of level 1. Its 12500000 bytes are expected
    // to read "12 MB" in the record, in both prompts and in current_donwload_size.
    auto sized = testkit::advert_row("ad_sized", "1", "20240306", kUpdate);
    sized["bytes"] = "12500000";
    site_.add_row(sized);
    testkit::write_all(thumb("ad_sized"), testkit::png_bytes({9, 9, 9}));
    serve();
    const std::string update_text = std::string(DetailFuncs_list::kAskDownloadUpdate) + "12 MB" +
                                    DetailFuncs_list::kAskDownloadUpdateEnd;
    const std::string absent_text = std::string(DetailFuncs_list::kAskDownloadAbsent) + "12 MB)";
    const struct {
        const char* why;
        // Empty means that no package is put on the phone at all, which leads to the download
        // prompt instead of the update prompt.
        std::optional<int> stored_days;  // the stored update time, in days from the record's
        // False in a case with a prompt means it is left unanswered, so the scene is still the
        // list.
        bool answer_no;
        const char* scene;
        const std::string* prompt;
    } cases[] = {
        {"equal: studied at once", 0, false, "2_Study", nullptr},
        {"a day later in the store: studied at once", 1, false, "2_Study", nullptr},
        {"a day older: the update prompt", -1, false, "1_List", &update_text},
        {"a day older, No: the old package studied", -1, true, "2_Study", &update_text},
        {"absent: the download prompt", std::nullopt, false, "1_List", &absent_text},
        {"absent, No: the list stays", std::nullopt, true, "1_List", &absent_text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Makes each case load its own catalogue, which is why the record is looked up after
        // open() and not once for the whole loop.
        Pelto_Statics::listDataSet_raw.reset();
        open();
        ASSERT_TRUE(list()->is_list_ready());
        const Pelto_Statics::Record sized_record = record("ad_sized");
        ASSERT_EQ(sized_record->fileSize, "12 MB");
        // Clears what the case before left, so that presence depends only on stored_days.
        fs::remove_all(fs::path(Pelto_Statics::local_contents_path) / "ad_sized");
        if (c.stored_days) {
            put_package("ad_sized");
            // The stored time is the record's plus whole days: -1 gives a time 24 hours older,
            // which asks for an update, while 0 and 1 count as up to date.
            Data_updateVersion_manager().save_updateTime(
                "ad_sized",
                *sized_record->updateTime.plus(std::chrono::hours(24 * *c.stored_days)));
        }
        tap(row_path("ad_sized", "IEnum_onClick_goto_content"));
        frames(2);
        // The target is set by the tap itself, before the prompt is answered.
        EXPECT_EQ(Pelto_Statics::target_listDataSet, sized_record);
        if (c.prompt != nullptr) {
            ASSERT_TRUE(two_button().is_shown());
            EXPECT_EQ(two_button().labelMSG->text(), *c.prompt);
            EXPECT_EQ(Pelto_Statics::current_donwload_size, "12 MB");
            if (c.answer_no) {
                ASSERT_TRUE(two_button().btnN->get<widgets::ButtonMessage>()->send());
                frames(2);
            }
        }
        EXPECT_EQ(engine_.active_scene_name(), c.scene);
        // Only the absent advert declined with No gets here: the popup closes, nothing is fetched
        // and the row can be tapped again.
        if (std::string(c.scene) == scene_names::kAdvertList && c.answer_no) {
            EXPECT_FALSE(two_button().is_shown());
            EXPECT_FALSE(list()->is_handing_off()) << "the next tap decides again";
            EXPECT_FALSE(fs::exists(fs::path(Pelto_Statics::local_contents_path) / "ad_sized"));
        }
        if (std::string(c.scene) == scene_names::kAdvertStudy) {
            // The old video proves that studying, even after No to an update, did not replace the
            // package.
            EXPECT_EQ(testkit::read_all(fs::path(Pelto_Statics::local_contents_path) /
                                        "ad_sized/ad_sized.mp4"),
                      "old video");
            ASSERT_NE(Pelto_Statics::last_listdataSet_all, nullptr);
            EXPECT_EQ(Pelto_Statics::last_listdataSet_all->common_fileName, "ad_sized")
                << "the tapped row is remembered for the way back";
        }
    }
}

// Calls no serve() and puts no package on disk. Reaching the study scene therefore shows that this
// mode neither asks the server for the list nor tests for the package.
TEST_F(ListSceneTest, ThePcRouteStudiesAtOnceWithTheAdvertsScreenPlacement) {
    // The makers' PC catalogue, read once per run: here already in memory.
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
    std::vector<Pelto_Statics::Record> records;
    for (const char* key : {"ad_p1", "ad_p2"}) {
        auto r = std::make_shared<ListDataSet>();
        r->common_fileName = key;
        r->content_title = key;
        r->level = ListDataSet::Level::LEVEL1;
        r->transform = std::string(key) == "ad_p2" ? "0.1/0.2/1.5/1.5" : "";
        records.push_back(r);
    }
    Pelto_Statics::listDataSet_raw = records;
    // A value left from an earlier advert; the tap has to replace it with the placement of the
    // tapped record.
    Pelto_Statics::transform_screen = "stale";
    open();
    ASSERT_TRUE(list()->is_list_ready());
    ASSERT_EQ(row_keys().size(), 2u);
    tap(row_path("ad_p2", "IEnum_onClick_goto_content"));
    frames(2);
    EXPECT_EQ(engine_.active_scene_name(), scene_names::kAdvertStudy) << "no presence test";
    EXPECT_EQ(Pelto_Statics::target_listDataSet, records[1]);
    EXPECT_EQ(Pelto_Statics::transform_screen, "0.1/0.2/1.5/1.5");
}

// A package big enough that its transfer spans many frames; incompressible.
const fs::path& big_package(const std::string& key) {
    // Built on the first call and kept for the rest of the run, so the key counts only then: use
    // one key. The folder is static too, because the zip has to outlive the call.
    static const testkit::TempFolder folder;
    static const fs::path zip = [&] {
        // A fixed seed gives the same 24 MiB on each run. Random bytes matter because a
        // zero-filled video would shrink to almost nothing in the zip and arrive too fast to
        // cancel.
        std::mt19937 random(11);
        std::string video(std::size_t{24} << 20, '\0');
        for (char& c : video)
            c = static_cast<char>(random());
        const fs::path path = folder.path() / (key + ".zip");
        testkit::write_zip(path, {{key + ".mp4", video}, {key + ".wux", "new study"}},
                           testkit::kZipPw);
        return path;
    }();
    return zip;
}

TEST_F(ListSceneTest, ADownloadCancelledHalfWayKeepsTheOldPackageAndShowsTheListAgain) {
    fs::create_directories(site_.contents());
    fs::copy_file(big_package("ad_a3"), site_.contents() / "ad_a3.zip");
    serve();
    // Paced to about 12 MB a second, so the transfer is still part-way after many frames.
    testkit::SlowRelay relay(64u << 10, std::chrono::milliseconds(5));
    // The relay stands between the app and the site, so it is started with the site's address
    // before main_host is changed to its own. At 64 KiB every 5 ms, 24 MiB pass in 384 pieces,
    // about two seconds.
    ASSERT_TRUE(relay.start(own_.get_string("main_host")));
    own_.set("main_host", relay.base());
    base::install_settings(own_);
    open();
    ASSERT_TRUE(list()->is_list_ready());
    put_package("ad_a3");
    // A stored time one day older brings up the update prompt, whose Yes starts the download.
    Data_updateVersion_manager().save_updateTime(
        "ad_a3", *record("ad_a3")->updateTime.plus(-std::chrono::hours(24)));
    tap(row_path("ad_a3", "IEnum_onClick_goto_content"));
    frames(2);
    ASSERT_TRUE(two_button().is_shown());
    ASSERT_TRUE(two_button().btnY->get<widgets::ButtonMessage>()->send());
    // Belongs to the list now standing. After the cancel the list is built again, so the checks
    // below go through list() instead.
    Download_popupManager& popup = *list()->download_popupObj;
    until(
        [&] {
            // The upper bound leaves enough of the transfer for Escape to arrive before it ends;
            // the lower one makes sure that data has really come in.
            const float done = popup.progressBar->value();
            return done > 0.1f && done < 0.9f;
        },
        "the download is part-way");
    // The label gives the size from the catalogue row, 1 MB, not that of the 24 MiB zip being
    // sent.
    EXPECT_EQ(popup.label_msg->text(), std::string(DetailFuncs_list::kDownloading) + "1 MB" +
                                           DetailFuncs_list::kDownloadingEnd);
    shot_.shoot(engine_, dir_.path(), "list_download_progress");
    // Back cancels it, once: the list comes back, not the level selector.
    ASSERT_TRUE(testkit::drive(engine_, "key Escape"));
    reopen_after_reload();
    ASSERT_EQ(engine_.active_scene_name(), scene_names::kAdvertList);
    ASSERT_TRUE(list()->is_list_ready());
    // Back has to be used up by the download. If it also reached the list, the level selector
    // would open.
    EXPECT_FALSE(Pelto_Statics::is_showing_selector);
    EXPECT_EQ(previewed(), "ad_a3");
    EXPECT_EQ(row_keys(), kLevel1);
    EXPECT_FALSE(list()->download_popupObj->root->active_in_hierarchy());
    const fs::path folder = fs::path(Pelto_Statics::local_contents_path) / "ad_a3";
    // The old files must survive a cancel, so nothing of the new package may reach this folder
    // while the transfer is incomplete.
    EXPECT_EQ(testkit::read_all(folder / "ad_a3.mp4"), "old video");
    EXPECT_EQ(testkit::read_all(folder / "ad_a3.wux"), "old study");
    // Nothing of the cancelled transfer lands later either.
    run_for(1.0);
    EXPECT_EQ(testkit::read_all(folder / "ad_a3.mp4"), "old video");
}

// ---- deleting from the history ---------------------------------------------------------------

TEST_F(ListSceneTest, DeleteOneAndDeleteAllWithAFolderThatCannotBeDeleted) {
    serve();
    open();
    StudyHistory_Manager history;
    // Three studied adverts from two levels, each with a package on disk, so that both the history
    // entry and the folder can be checked after a delete.
    for (const char* key : {"ad_a2", "ad_a3", "ad_b1"}) {
        history.register_to_history(key);
        history.save_studied_time_as_now(key);
        put_package(key);
    }
    tap("onClick_showHistory");
    reopen_after_reload();
    ASSERT_EQ(Pelto_Statics::show_list_mode, MODE::HISTORY);
    ASSERT_EQ(row_keys().size(), 3u);
    tap("onClick_delete_history");
    // Delete mode switches buttons on the standing rows without a reload: the delete buttons
    // appear and the go button is hidden.
    EXPECT_TRUE(list()->delete_allBtn->active_in_hierarchy());
    EXPECT_TRUE(row("ad_a2").get<ListItem_manager>()->deleteBtn->active_in_hierarchy());
    EXPECT_FALSE(go_button("ad_a2").active_in_hierarchy());

    // One that goes.
    tap(row_path("ad_a2", "onClick_delete_item"));
    reopen_after_reload();
    EXPECT_EQ(row_keys().size(), 2u);
    // A successful delete leaves three marks: the history entry goes, the key is registered as
    // deleted and the folder is gone.
    EXPECT_FALSE(history.is_this_history_registerd("ad_a2"));
    EXPECT_TRUE(history.is_this_deleted_registerd("ad_a2"));
    EXPECT_FALSE(fs::exists(fs::path(Pelto_Statics::local_contents_path) / "ad_a2"));
    EXPECT_TRUE(list()->delete_allBtn->active_in_hierarchy()) << "delete mode stays on";

    // One whose folder cannot be deleted stays, and the user is told.
    {
        // Holds a file inside ad_a3 for the whole block, so both the single delete and the
        // delete-all run into it.
        testkit::Undeletable pinned(fs::path(Pelto_Statics::local_contents_path) / "ad_a3/keep");
        ASSERT_TRUE(pinned.ok());
        tap(row_path("ad_a3", "onClick_delete_item"));
        // Two frames and not reopen_after_reload(): a failed delete leaves the list standing with
        // a popup over it.
        frames(2);
        ASSERT_TRUE(one_button_shown());
        EXPECT_EQ(one_button().labelMsg->text(), DetailFuncs_list::kDeleteOneFailed);
        EXPECT_TRUE(history.is_this_history_registerd("ad_a3"));

        // Delete all: the others go, that one stays and is named in the popup.
        one_button().unshow();
        // The popup of the failed single delete was closed just before, so the one awaited after
        // the answer can only come from delete-all.
        tap("onClick_delete_all");
        frames(2);
        ASSERT_TRUE(two_button().is_shown());
        EXPECT_EQ(two_button().labelMSG->text(), DetailFuncs_list::kAskDeleteAll);
        ASSERT_TRUE(two_button().btnY->get<widgets::ButtonMessage>()->send());
        frames(2);
        ASSERT_TRUE(one_button_shown());
        EXPECT_EQ(one_button().labelMsg->text(), DetailFuncs_list::kDeleteSomeFailed);
        // One folder that cannot go must not stop the rest: ad_b1 loses both entry and folder,
        // while ad_a3 keeps its entry because its package is still there.
        EXPECT_FALSE(history.is_this_history_registerd("ad_b1"));
        EXPECT_FALSE(fs::exists(fs::path(Pelto_Statics::local_contents_path) / "ad_b1"));
        EXPECT_TRUE(history.is_this_history_registerd("ad_a3"));
    }
    // Confirming the popup is what reloads the list, which stays in the history and shows only the
    // advert that could not be deleted.
    one_button().btnObj->get<widgets::ButtonMessage>()->send();
    reopen_after_reload();
    EXPECT_EQ(Pelto_Statics::show_list_mode, MODE::HISTORY);
    EXPECT_EQ(row_keys(), std::vector<std::string>{"ad_a3"});
}

}  // namespace
