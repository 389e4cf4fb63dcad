// The makers_server program as people start it: its flags, and its first line when serving.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "server/CommandLine.h"
#include "server/SiteListing.h"
#include "server/Sites.h"
#include "tests/support/BlockingHttp.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// An upper bound on each wait for the child process, not a time the tests are expected to take.
constexpr testkit::Millis kRunLimit{60000};

// The build has to define VESK_BIN_DIR as the folder that holds the built program.
std::string program_file() {
    return std::string(VESK_BIN_DIR) + "/makers_server";
}

// Puts the program name in front as argv[0], so that the tests list only the flags. The vector is
// taken by value because it is changed here.
server::CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "makers_server");
    return server::CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsItsFlagsAndRefusesWhatItDoesNotKnow) {
    auto line = parse({"--data", "/tmp/d", "--port", "8123", "--settings", "s.json"});
    EXPECT_EQ(line.data_root, "/tmp/d");
    EXPECT_EQ(line.port, 8123);
    EXPECT_EQ(line.settings_file, "s.json");
    EXPECT_TRUE(parse({"--help"}).help);
    // A port left out reads as 0, the value with which the system picks a free port when the
    // server binds.
    EXPECT_EQ(parse({"--data", "d"}).port, 0);
    EXPECT_TRUE(parse({"--seed", "--data", "d"}).seed);
    EXPECT_FALSE(parse({"--data", "d"}).seed);
    EXPECT_EQ(parse({"--list", "main/vesk_chinese_test", "--data", "d"}).list_site,
              "main/vesk_chinese_test");
    // The refusals are: no --data, a flag without its value, a port that is no number or lies
    // outside 0 to 65535, an unknown flag, and --list together with --seed or --port.
    for (const auto& bad :
         std::vector<std::vector<const char*>>{{},
                                               {"--port", "1"},
                                               {"--data"},
                                               {"--data", "d", "--port", "x"},
                                               {"--data", "d", "--port", "70000"},
                                               {"--data", "d", "--port", "-1"},
                                               {"--what"},
                                               {"--list", "s"},
                                               {"--list", "s", "--data", "d", "--seed"},
                                               {"--list", "s", "--data", "d", "--port", "1"}})
        EXPECT_THROW(parse(bad), server::UsageError);
}

// Runs the program to its end within the limit: how it ended and what it printed.
struct ProgramRun {
    testkit::ChildEnd end;
    std::string output;
};
ProgramRun run_program(const std::vector<std::string>& args, bool with_stderr = false) {
    std::vector<std::string> argv = {program_file()};
    argv.insert(argv.end(), args.begin(), args.end());
    testkit::ProgramOptions options;
    options.merge_stderr = with_stderr;
    testkit::ChildProcess program = testkit::ChildProcess::start(argv, options);
    // The output is taken only after the wait, when the program has ended and can print nothing
    // more.
    const testkit::ChildEnd end = program.wait(kRunLimit);
    return {end, program.output()};
}

TEST(CommandLine, TheProgramPrintsItsPortFirstAndServesUntilTerminated) {
    testkit::TempFolder data;
    // The request below sends this same password, so its success shows that the file given by
    // --settings was read.
    testkit::write_all(data.path() / "settings.json", R"({"vesk_url_pw": "cli-pw"})");
    testkit::ChildProcess serving = testkit::ChildProcess::start(
        {program_file(), "--data", (data.path() / "root").string(), "--port", "0", "--settings",
         (data.path() / "settings.json").string()});
    // With port 0 the number is known only to the server, so this line has to arrive before a
    // client can connect.
    const std::optional<std::string> line = serving.read_line(kRunLimit);
    ASSERT_TRUE(line) << "no first line within " << kRunLimit.count() << " ms";
    int port = 0;
    ASSERT_EQ(std::sscanf(line->c_str(), "listening on %d", &port), 1) << *line;
    EXPECT_GT(port, 0);

    testkit::BlockingHttp client(port);
    auto reply =
        client.post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php", {{"pw", "cli-pw"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // The data root is new, so the site answers with an empty list.
    EXPECT_EQ(reply->body, "[]");

    // Termination counts as a regular end: the server has to catch the signal and exit with 0, not
    // be killed by it.
    serving.signal(SIGTERM);
    const testkit::ChildEnd end = serving.wait(kRunLimit);
    EXPECT_TRUE(end.exited_with(0)) << end.describe();

    EXPECT_TRUE(run_program({"--help"}).end.exited_with(0));
    const ProgramRun bogus = run_program({"--bogus"}, true);
    // Wrong usage ends with 2, while a listing that fails at run time ends with 1, as the next
    // test checks.
    EXPECT_TRUE(bogus.end.exited_with(2)) << bogus.end.describe();
}

TEST(CommandLine, ListPrintsASitesRowsAndItsReports) {
    testkit::TempFolder data;
    {
        // The enclosing block destroys the site set before the program is started on the same
        // folder, so the rows have to come from what was stored there.
        server::SiteSet sites(data.path());
        auto& table = *sites.by_folder("second/peltamor_vidad_ztest").contents();
        // The name holds a tab, a line break and a backslash, which would break a format of tabs
        // and lines. The listing has to print them as \t, \n and a doubled backslash.
        table.insert({{"filename", "ad1"}, {"name", "탭\t줄\n끝\\"}, {"score", "3"}});
        table.insert({{"filename", "ad2"}});
        table.add_error_report("ad2");
    }
    const ProgramRun listed =
        run_program({"--list", "second/peltamor_vidad_ztest", "--data", data.str()});
    EXPECT_TRUE(listed.end.exited_with(0)) << listed.end.describe();
    // Columns that were not set stay as empty fields, so each row keeps its 12 tabs for 13
    // columns. The reports follow as file name and count.
    EXPECT_EQ(listed.output,
              "filename\tname\tsubname\tsentence_count\tdownload_site\tbytes\ttransform\tetc\t"
              "ios_check\tlevel\tupload_date\tupdate_date\tscore\n"
              "ad1\t탭\\t줄\\n끝\\\\\t\t\t\t\t\t\t\t\t\t\t3\n"
              "ad2\t\t\t\t\t\t\t\t\t\t\t\t\n"
              "reports\nad2\t1\n");

    EXPECT_TRUE(
        run_program({"--list", "main/nothing", "--data", data.str()}, true).end.exited_with(1));
    EXPECT_TRUE(run_program({"--list", "main/vesk_chinese_test", "--data",
                             (data.path() / "missing").string()},
                            true)
                    .end.exited_with(1));
    // Listing must not create the folder it is pointed at, so a mistyped path leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "missing"));
}

}  // namespace
