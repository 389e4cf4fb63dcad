// The makers_server program as people start it: its flags, and its first line when serving.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/CommandLine.h"
#include "server/SiteListing.h"
#include "server/Sites.h"
#include "tests/support/BlockingHttp.h"

namespace {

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
    EXPECT_EQ(parse({"--data", "d"}).port, 0);
    EXPECT_TRUE(parse({"--seed", "--data", "d"}).seed);
    EXPECT_FALSE(parse({"--data", "d"}).seed);
    EXPECT_EQ(parse({"--list", "main/vesk_chinese_test", "--data", "d"}).list_site,
              "main/vesk_chinese_test");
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

TEST(CommandLine, TheProgramPrintsItsPortFirstAndServesUntilTerminated) {
    server_test::ScratchDir data;
    server_test::write_file(data.path() / "settings.json", R"({"vesk_url_pw": "cli-pw"})");
    const std::string program = std::string(VESK_BIN_DIR) + "/makers_server";
    const std::string command = program + " --data " + (data.path() / "root").string() +
                                " --port 0 --settings " + (data.path() / "settings.json").string();

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* stream = ::fdopen(out[0], "r");
    char line[128] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on %d", &port), 1) << line;
    EXPECT_GT(port, 0);

    fixture::BlockingHttp client(port);
    auto reply =
        client.post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php", {{"pw", "cli-pw"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "[]");

    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::fclose(stream);

    EXPECT_EQ(std::system((program + " --help > /dev/null").c_str()), 0);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --bogus 2> /dev/null").c_str())), 2);
}

std::string output_of(const std::string& command, int& exit_code) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    exit_code = WEXITSTATUS(::pclose(pipe));
    return text;
}

TEST(CommandLine, ListPrintsASitesRowsAndItsReports) {
    server_test::ScratchDir data;
    {
        server::SiteSet sites(data.path());
        auto& table = *sites.by_folder("second/peltamor_vidad_ztest").contents();
        table.insert({{"filename", "ad1"}, {"name", "탭\t줄\n끝\\"}, {"score", "3"}});
        table.insert({{"filename", "ad2"}});
        table.add_error_report("ad2");
    }
    const std::string program = std::string(VESK_BIN_DIR) + "/makers_server";
    int code = -1;
    std::string text = output_of(
        program + " --list second/peltamor_vidad_ztest --data " + data.path().string(), code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text,
              "filename\tname\tsubname\tsentence_count\tdownload_site\tbytes\ttransform\tetc\t"
              "ios_check\tlevel\tupload_date\tupdate_date\tscore\n"
              "ad1\t탭\\t줄\\n끝\\\\\t\t\t\t\t\t\t\t\t\t\t3\n"
              "ad2\t\t\t\t\t\t\t\t\t\t\t\t\n"
              "reports\nad2\t1\n");

    output_of(program + " --list main/nothing --data " + data.path().string() + " 2>&1", code);
    EXPECT_EQ(code, 1);
    output_of(program + " --list main/vesk_chinese_test --data " +
                  (data.path() / "missing").string() + " 2>/dev/null",
              code);
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "missing"));
}

}  // namespace
