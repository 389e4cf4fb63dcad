/*
 * Exercises the app's entry point and checks what a caller sees of it: exit code 0 for a good run,
 * 1 when a script's expectation fails and 2 for input that cannot be used, with the reason in the
 * error text. Most tests call the app inside the test process, so settings and statics can be read
 * straight after a run; the last one starts a real program and sees only its exit code and output.
 * A fixture gives each test a temporary folder holding its settings file, scripts and data folder.
 * Runs within one test share that data folder, so preferences carry over from one to the next
 * unless the test clears them.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "core/Pelto_Statics.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/widgets/Image.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Requirement.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"
#include "tests/support/demo/DemoScene.h"

namespace {

namespace fs = std::filesystem;

// Two minutes in milliseconds, the longest the child program may take before the wait for it ends.
constexpr testkit::Millis kProgramLimit{120000};

// Every run reads the tests' own settings in place of the shipped file (VESK_SETTINGS), so no
// run uses the shipped keys or starts a server of its own, unless a test says otherwise.
class AppRun : public ::testing::Test {
  protected:
    // Tests that switch to another settings file can return to this one, since own.json stays in
    // the folder for the whole test.
    AppRun() {
        settings_.use_file(testkit::write_settings(dir_ / "own.json", testkit::own_settings()));
    }

    // Returns the path of the written file, so a case table can create a file and name it as an
    // argument in one expression.
    fs::path write(const std::string& name, const std::string& text) {
        return folder_.write(name, text);
    }

    // Runs the app in this process with its own data folder, the fast clock and the widget
    // demo scene.
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so a check after run() sees only that run's text. Tests
        // that call app::run_app directly skip this, and their text is added to what is already
        // there.
        out_.str("");
        err_.str("");
        // The common options go in front, so whatever a test passes comes after them on the
        // command line.
        args.insert(args.begin(), {"--headless", "--fast-clock", "--data-dir", data_dir()});
        return app::run_app(args, out_, err_, demo::register_demo_scene);
    }
    std::string data_dir() const { return (dir_ / "data").string(); }

    // The order of these members matters: dir_ is initialised from folder_, and the constructor
    // writes into dir_ through settings_. Destruction runs backwards, so the settings guard goes
    // before the folder its file lies in.
    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    testkit::SettingsGuard settings_;
    std::ostringstream out_, err_;
};

// Calls the entry point directly, without a data folder or a scene: asking for help must succeed
// by itself and print to the normal output.
TEST_F(AppRun, HelpListsTheOptions) {
    EXPECT_EQ(app::run_app({"--help"}, out_, err_), 0);
    for (const char* option :
         {"--settings", "--platform", "--lang", "--screen", "--data-dir", "--set-pref",
          "--headless", "--script", "--scene", "--fast-clock", "--editor", "--maker-mode",
          "--frames", "--screenshot", "windows-editor", "--video", "--operate-mode", "pc-upload"})
        EXPECT_NE(out_.str().find(option), std::string::npos) << option;
}

// Each case must be refused with exit code 2, and its message only has to occur somewhere in the
// error text. The cases cover both spellings, "--name value" and "--name=value", as well as
// missing, empty, malformed and out-of-range values.
TEST_F(AppRun, BadArgumentsExitTwoWithAClearMessage) {
    // Some rows pin a rule between options: --operate-mode and --maker-mode are refused without
    // --editor. The value 99999999999 is all digits but exceeds the 2147483647 a 32-bit int can
    // hold, so it gets the same message as 1.5.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--platform"}, "--platform needs a value"},
        {{"--platform", "ps5"}, "--platform takes one of android, iphone"},
        {{"--screen", "720"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen=0x1280"}, "--screen takes WIDTHxHEIGHT"},
        {{"--screen", "99999x10"}, "--screen takes WIDTHxHEIGHT"},
        {{"--set-pref", "novalue"}, "--set-pref takes KEY=VALUE"},
        {{"--set-pref", "=x"}, "--set-pref takes KEY=VALUE"},
        {{"--set-pref", "n:int=1.5"}, "--set-pref n:int needs a whole number"},
        {{"--set-pref", "n:int=99999999999"}, "needs a whole number"},
        {{"--set-pref", "r:float=fast"}, "--set-pref r:float needs a number"},
        {{"--frames", "0"}, "--frames takes a whole number"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--lang", ""}, "--lang needs a language"},
        {{"--lang", "Chinese"},
         "--lang takes one of Korean (ko), English (en), Japanese (ja), not \"Chinese\""},
        {{"--lang=korean"}, "--lang takes one of Korean (ko)"},
        {{"--lang", "ko_KR"}, "--lang takes one of"},
        {{"--video", "vlc"}, "--video takes one of simulated, mpv, not \"vlc\""},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot="}, "--screenshot needs a file"},
        {{"--editor", "--operate-mode", "phone"},
         "--operate-mode takes one of release, pc-upload, editor-test, not \"phone\""},
        {{"--operate-mode", "pc-upload"}, "--operate-mode is for the makers' editor build"},
        {{"--maker-mode"}, "--maker-mode needs --editor"},
        {{"--editor", "--maker-mode=yes"}, "--maker-mode takes no value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args[0];
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
}

// Covers input that is well formed on the command line but fails once the named file is opened:
// unreadable, not JSON, the wrong JSON type, a value outside the allowed set, or a script line
// that does not parse. Script errors carry the file name and line, as in "bad.txt:2:", because the
// first line of that script is valid.
TEST_F(AppRun, MissingOrMalformedSettingsAndScriptsExitTwo) {
    // A script that parses and passes. It is run after the table to show that the refusals come
    // from the bad files and not from the --script option itself.
    const fs::path script = write("ok.txt", "expect scene demo\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--settings", (dir_ / "none.json").string()}, "cannot be read"},
        {{"--settings", write("bad.json", "{\"platform\": ").string()}, "is not valid JSON"},
        {{"--settings", write("list.json", "[]").string()}, "must hold a JSON object"},
        {{"--settings", write("kind.json", R"({"platform":"tv"})").string()},
         "setting \"platform\" is \"tv\""},
        {{"--settings", write("size.json", R"({"screen_width":-4})").string()},
         "setting \"screen_width\" is -4"},
        {{"--settings", write("type.json", R"({"screen_height":"tall"})").string()},
         "\"screen_height\" must be a whole number"},
        {{"--settings", write("video.json", R"({"video_backend":"vlc"})").string()},
         "setting \"video_backend\" is \"vlc\""},
        {{"--settings", write("resolver.json", R"({"stream_resolver":"guess"})").string()},
         "setting \"stream_resolver\" is \"guess\""},
        {{"--settings", write("timeout.json", R"({"video_network_timeout":0})").string()},
         "\"video_network_timeout\" must be a number of seconds above 0"},
        {{"--script", (dir_ / "none.txt").string()}, "cannot be read"},
        {{"--script", write("bad.txt", "expect scene demo\nfly away\n").string()},
         "bad.txt:2: fly away: unknown command"},
        {{"--script", write("key.txt", "frames 1\nkey Esc\n").string()},
         "key.txt:2: key Esc: unknown key \"Esc\" (keys: A to Z, 0 to 9, Escape"},
        {{"--settings", write("lang.json", R"({"system_language":"Klingon"})").string()},
         "setting \"system_language\" is \"Klingon\"; it must be empty (the locale's) or one of "
         "Korean (ko), English (en), Japanese (ja)"},
    };
    // The argument in position 1 is the file's path, which tells the cases apart when one fails;
    // position 0 is just the option's name.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.args[1];
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    }
    EXPECT_EQ(run({"--scene", "demo", "--script", script.string()}), 0) << err_.str();
    EXPECT_EQ(run({"--scene", "nowhere", "--frames", "1"}), 2);
    EXPECT_NE(err_.str().find("there is no scene \"nowhere\""), std::string::npos) << err_.str();
    // The demo is the tests' own: the shipped app has no such scene.
    const std::vector<std::string> shipped = {
        "--headless", "--fast-clock", "--data-dir", data_dir(), "--scene", "demo", "--frames", "1"};
    // Called without the demo registration that run() passes, so the same scene name that worked
    // above is now unknown. The error text from the run before is still in err_, but it names
    // "nowhere", so it cannot satisfy the next check.
    EXPECT_EQ(app::run_app(shipped, out_, err_), 2);
    EXPECT_NE(err_.str().find("there is no scene \"demo\""), std::string::npos) << err_.str();
}

// Goes through the layers from the bottom up: the shipped file, a file named by --settings,
// options on top of that file, and last a file named by the environment. The settings stay in
// place after a run returns, which is what lets the test read them.
TEST_F(AppRun, SettingsDefaultsComeFromTheShippedFileAndTheCommandLineOverridesThem) {
    {
        // The shipped file names no host, so this run serves its own lessons: their videos
        // and pictures come from the shared seed's, in a cache folder of the test's own.
        VESK_TEST_NEEDS(testkit::on_path("ffmpeg"), "ffmpeg (scripts/setup installs it)");
        // The media must be in place before the run starts, at the path the app will derive from
        // the XDG_CACHE_HOME set below.
        testkit::copy_shared_media_to(dir_ / "xdg-cache" / "vesk" / "makers_server_media");
        // Lets go of own.json for this run; otherwise the values checked below would be the tests'
        // and not the shipped ones.
        settings_.use_file({});
        const char* cache_home = std::getenv("XDG_CACHE_HOME");
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // changes the variable. An empty optional records that the variable was not set, so that
        // it is removed again afterwards and not left as an empty value.
        const std::optional<std::string> saved =
            cache_home ? std::optional<std::string>(cache_home) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", (dir_ / "xdg-cache").c_str(), 1);
        // The result is kept and asserted only after the environment is restored: a failing ASSERT
        // leaves the test at once and would let the changed variable leak into later tests of this
        // process.
        const int shipped_run = run({"--frames", "1"});
        if (saved)
            ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        ASSERT_EQ(shipped_run, 0) << err_.str();
    }
    const base::Settings& shipped = base::settings();
    EXPECT_EQ(shipped.get_string("platform"), "desktop");
    EXPECT_EQ(shipped.get_string("system_language"), "");  // the locale's
    EXPECT_EQ(shipped.get_int("screen_width"), 720);
    EXPECT_EQ(shipped.get_int("screen_height"), 1280);
    // Comes from the --data-dir that run() puts on the command line, so even this run has one
    // value laid over the file.
    EXPECT_EQ(shipped.get_string("data_dir"), data_dir());
    EXPECT_EQ(shipped.get_string("video_backend"), "mpv");
    EXPECT_EQ(shipped.get_string("stream_resolver"), "backup_movie");
    EXPECT_EQ(shipped.get_string("vesk_url_pw"),
              testkit::shipped_settings().get_string("vesk_url_pw"));
    // Back to the tests' own settings, so the runs from here on do not start from the shipped
    // hosts again.
    settings_.use_file(dir_ / "own.json");
    ASSERT_EQ(run({"--video", "simulated", "--frames", "1"}), 0) << err_.str();
    EXPECT_EQ(base::settings().get_string("video_backend"), "simulated");

    const fs::path custom =
        write("custom.json", R"({"platform":"android","system_language":"English",
                                 "screen_width":100,"screen_height":200,"cache_dir":"/c"})");
    ASSERT_EQ(run({"--settings", custom.string(), "--frames", "1"}), 0) << err_.str();
    EXPECT_EQ(base::settings().get_string("platform"), "android");
    EXPECT_EQ(base::settings().get_int("screen_width"), 100);
    EXPECT_EQ(base::settings().get_string("cache_dir"), "/c");

    // The file says android, English and 100x200, while the options say macos-editor, ja and
    // 1080x1920, and the options win. The short code "ja" is stored as the full name "Japanese".
    // The cache_dir has no option here, so the file's "/c" must survive.
    ASSERT_EQ(run({"--settings", custom.string(), "--platform", "macos-editor", "--lang", "ja",
                   "--screen", "1080x1920", "--editor", "--frames", "1"}),
              0)
        << err_.str();
    const base::Settings& s = base::settings();
    EXPECT_EQ(s.get_string("platform"), "macos-editor");
    EXPECT_EQ(s.get_string("system_language"), "Japanese");
    EXPECT_EQ(s.get_int("screen_width"), 1080);
    EXPECT_EQ(s.get_int("screen_height"), 1920);
    EXPECT_TRUE(s.get_bool("editor"));
    EXPECT_EQ(s.get_string("cache_dir"), "/c");  // not overridden: stays

    // VESK_SETTINGS replaces the shipped file; --settings wins over it.
    settings_.use_file(custom);
    // No --settings is given, so "android" can only have come from the file installed through the
    // environment.
    EXPECT_EQ(run({"--frames", "1"}), 0);
    EXPECT_EQ(base::settings().get_string("platform"), "android");
}

// Shows how KEY=VALUE is split. "spaced=a = b" is cut at the first equals sign, leaving the value
// "a = b". A suffix of :int or :float picks the stored type, but "has:colon" keeps its colon
// because "colon" is not such a type.
TEST_F(AppRun, PrefsFromTheCommandLineAreThereBeforeTheFirstSceneStarts) {
    const fs::path script = write("prefs.txt",
                                  "expect pref lang KOR\n"
                                  "expect pref spaced a = b\n"
                                  "expect pref count 7\n"
                                  "expect pref ratio 0.5\n"
                                  "expect pref has:colon yes\n");
    EXPECT_EQ(run({"--set-pref", "lang=KOR", "--set-pref", "spaced=a = b", "--set-pref",
                   "count:int=7", "--set-pref=ratio:float=0.5", "--set-pref", "has:colon=yes",
                   "--script", script.string()}),
              0)
        << err_.str();
    // Opened after the run has ended, to show that the values reached the file with their types.
    // Exact comparison is fine for the float, since 0.5 has an exact binary form.
    engine::PrefStore store(fs::path(data_dir()) / "preferences.sqlite3");
    EXPECT_EQ(store.get_int("count"), 7);
    EXPECT_EQ(store.get_float("ratio"), 0.5f);
}

// The makers choose where the advert list, videos and study files come from for the run; the
// first scene already sees it, and without the option the run is the phones' one.
TEST_F(AppRun, TheOperateModeOfTheEditorIsSetBeforeTheFirstSceneStarts) {
    using OPERATE = Pelto_Statics::OPERATE_MODE;
    const struct {
        std::vector<std::string> mode;
        OPERATE seen;
    } cases[] = {
        {{"--operate-mode", "pc-upload"}, OPERATE::TEST_AND_UPLOAD_IN_PC},
        {{"--operate-mode=editor-test"}, OPERATE::TEST_ONE_IN_EDITOR},
        {{"--operate-mode", "release"}, OPERATE::RELEASE},
        {{}, OPERATE::RELEASE},
    };
    // The mode is a static that outlives a run in this process, so each case gets its own reset;
    // the empty case must see the default and not a leftover.
    for (const auto& c : cases) {
        testkit::StaticsReset statics;
        // Stays empty if the probe scene is never built, which keeps "not started" apart from
        // "started in the wrong mode".
        std::optional<OPERATE> seen;
        // Takes the place of the demo registration, which is why this test cannot use run(). The
        // scene only records the mode at the moment it is built, the earliest point at which scene
        // code could depend on it.
        const auto probe = [&](engine::Engine& engine) {
            engine.register_scene("operate_probe",
                                  [&](engine::Engine&) { seen = Pelto_Statics::operateMode; });
        };
        // The --editor option is needed even by the release case, because --operate-mode is
        // refused without it.
        std::vector<std::string> args = {"--headless",    "--fast-clock", "--data-dir",
                                         data_dir(),      "--editor",     "--scene",
                                         "operate_probe", "--frames",     "1"};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        ASSERT_EQ(app::run_app(args, out_, err_, probe), 0) << err_.str();
        ASSERT_TRUE(seen) << "the scene was built";
        EXPECT_EQ(*seen, c.seen) << (c.mode.empty() ? "none" : c.mode.back());
    }
}

// The makers' build switch is set before the first scene, and only when asked for.
TEST_F(AppRun, MakerModeIsTheEditorBuildsSwitchForThePresenter) {
    testkit::StaticsReset statics;
    // The run without the switch comes first, so the false it expects cannot be confused with the
    // effect of the second run.
    EXPECT_EQ(run({"--editor", "--frames", "1"}), 0) << err_.str();
    EXPECT_FALSE(vesk_Statics::is_youtube_maker_mode);
    EXPECT_EQ(run({"--editor", "--maker-mode", "--frames", "1"}), 0) << err_.str();
    EXPECT_TRUE(vesk_Statics::is_youtube_maker_mode);
}

// A preference store that is not a database any more (cut short, or overwritten) does not stop
// the app: it is moved aside, said so in the log, and the app starts with the defaults.
TEST_F(AppRun, ADamagedPreferenceStoreIsMovedAsideAndTheAppStartsWithDefaults) {
    const fs::path store = fs::path(data_dir()) / "preferences.sqlite3";
    fs::path aside = store;
    // Path += appends to the file name without a separator, so the moved file lies beside the
    // store under the same name plus the suffix. Using /= would make it a path below the store.
    aside += engine::PrefStore::kDamagedSuffix;
    const fs::path script = write("korean.txt",
                                  "wait-until scene SELECTOR\n"
                                  "frames 5\n"
                                  "expect scene SELECTOR\n"
                                  "expect inactive blocked_img\n");
    const auto cut_short = [&] {
        {
            // The inner scope closes the store before the file is cut; otherwise the open database
            // could still write to it. The 200 fillers of 200 characters hold 40,000 bytes of
            // values, so the file spans many pages and halving it takes away real content.
            engine::PrefStore english(store);  // English, had it survived
            english.set_string("user_selected_lang", "ENG");
            for (int i = 0; i < 200; ++i)
                english.set_string("filler" + std::to_string(i), std::string(200, 'f'));
        }
        fs::resize_file(store, fs::file_size(store) / 2);
    };
    const auto overwritten = [&] {
        std::string bytes(8192, '\0');
        // A fixed pattern, so each run damages the store in the same way. It starts 13, 151 (7932
        // modulo 251), which is not the text a SQLite file begins with.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
        testkit::write_all(store, bytes);
    };
    // The first entry spells out the pair type, from which the type of the whole list is deduced.
    // std::function is needed because the two lambdas have different types.
    for (const auto& [form, damage] :
         {std::pair<const char*, std::function<void()>>{"cut short", cut_short},
          {"overwritten", overwritten}}) {
        SCOPED_TRACE(form);
        // Removes the set-aside file of the previous form too, so the comparison below is about
        // this form's damage.
        fs::remove_all(data_dir());
        fs::create_directories(data_dir());
        damage();
        // Read before the run, because the app moves the file; the set-aside copy must hold the
        // same bytes, with nothing repaired or dropped.
        const std::string before = testkit::read_all(store);
        base::LogCapture log;
        EXPECT_EQ(run({"--platform", "iphone", "--lang", "Korean", "--script", script.string()}), 0)
            << err_.str();
        EXPECT_TRUE(log.contains(base::LogLevel::warning, "is damaged"));
        EXPECT_EQ(testkit::read_all(aside), before);
        // The store at the usual path opens again and no longer knows the English choice, so the
        // fallback passed here comes back.
        EXPECT_EQ(engine::PrefStore(store).get_string("user_selected_lang", "nothing"), "nothing");
    }
}

// The language is fixed because the message quotes the text really shown, "vesk on desktop
// (Korean)". Exit code 1 sets a failed expectation apart from a script that cannot be read or
// parsed, which gives 2.
TEST_F(AppRun, AFailingExpectExitsOneAndNamesTheLine) {
    const fs::path script = fs::path(VESK_TEST_DATA_DIR) / "app" / "demo_fails.txt";
    EXPECT_EQ(run({"--scene", "demo", "--lang", "ko", "--script", script.string()}), 1);
    EXPECT_NE(err_.str().find("demo_fails.txt:3: expect text status vesk on the moon: the text "
                              "is \"vesk on desktop (Korean)\""),
              std::string::npos)
        << err_.str();
}

TEST_F(AppRun, TheWidgetDemoAnswersTheDriverAndLeavesAScreenshot) {
    const fs::path script = fs::path(VESK_TEST_DATA_DIR) / "app" / "demo_widgets.txt";
    const fs::path shot = dir_ / "last.png";
    EXPECT_EQ(run({"--scene", "demo", "--script", script.string(), "--screenshot", shot.string()}),
              0)
        << err_.str();
    // Decoding the file shows that it is a complete picture and not merely present. No --screen is
    // passed, so its size follows the settings in use.
    const auto picture = widgets::decode_image_file(shot);
    ASSERT_NE(picture.image, nullptr) << picture.error;
    EXPECT_EQ(picture.image->width, 720);
    EXPECT_EQ(picture.image->height, 1280);

    // The parent folders do not exist, so the picture cannot be saved. The run must then report 2,
    // even though its frames went well.
    const fs::path nowhere = dir_ / "no" / "such" / "folder" / "x.png";
    EXPECT_EQ(run({"--frames", "2", "--screenshot", nowhere.string()}), 2);
    EXPECT_NE(err_.str().find("cannot write the screenshot"), std::string::npos) << err_.str();
}

TEST_F(AppRun, AnUnusableDataFolderIsABadInput) {
    // A plain file stands where the folder should be. It can neither serve as the data folder
    // itself nor have a folder made below it, so both paths fail.
    write("blocker", "x");
    for (const fs::path& folder : {dir_ / "blocker", dir_ / "blocker" / "below"}) {
        // The arguments are written out in full because run() would add its own usable --data-dir.
        const std::vector<std::string> args = {"--headless", "--fast-clock", "--frames",
                                               "1",          "--data-dir",   folder.string()};
        EXPECT_EQ(app::run_app(args, out_, err_), 2);
        EXPECT_NE(err_.str().find("cannot be made"), std::string::npos) << err_.str();
    }
}

// The program itself, as `scripts/run --headless --script S` starts it (here the build of it
// that also has the demo scene).
TEST_F(AppRun, TheProgramRunsAScriptAndReportsThroughItsExitCode) {
    // Lives outside the lambda so that the checks below can search it and print it when an exit
    // code is wrong.
    std::string output;
    const auto exit_code = [&](const std::string& script_name) {
        testkit::ProgramOptions options;
        // Script errors go to the error stream; merging it puts them in the one output that is
        // searched below.
        options.merge_stderr = true;
        testkit::ChildProcess app = testkit::ChildProcess::start(
            {std::string(VESK_BIN_DIR) + "/demo_app", "--headless", "--fast-clock", "--scene",
             "demo", "--platform", "iphone", "--lang", "ko", "--data-dir", data_dir(), "--set-pref",
             "greeting=안녕", "--script", std::string(VESK_TEST_DATA_DIR) + "/app/" + script_name},
            options);
        const testkit::ChildEnd end = app.wait(kProgramLimit);
        output = app.output();
        // A program that ended in another way than by exiting, for instance through a signal,
        // gives -1, which matches neither the 0 nor the 1 expected below.
        return end.kind == testkit::ChildEnd::Kind::exited ? end.code : -1;
    };
    EXPECT_EQ(exit_code("demo.txt"), 0) << output;
    EXPECT_EQ(exit_code("demo_fails.txt"), 1) << output;
    EXPECT_NE(output.find("demo_fails.txt:3:"), std::string::npos) << output;
}

}  // namespace
