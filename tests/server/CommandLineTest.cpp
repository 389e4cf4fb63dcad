// The makers_server program as people start it: its flags, and its first line when serving.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "server/CommandLine.h"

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
    for (const auto& bad : std::vector<std::vector<const char*>>{{},
                                                                 {"--port", "1"},
                                                                 {"--data"},
                                                                 {"--data", "d", "--port", "x"},
                                                                 {"--data", "d", "--port", "70000"},
                                                                 {"--data", "d", "--port", "-1"},
                                                                 {"--what"}})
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

    httplib::Client client("127.0.0.1", port);
    auto reply = client.Post("/wuxlor/vesk_chinese_test/get_vesk_content_list.php",
                             httplib::Params{{"pw", "cli-pw"}});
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

}  // namespace
