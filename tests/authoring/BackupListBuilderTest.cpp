// The fallback-video list builder: ids from the clips' watch links, the list text, and the
// panel against the real makers' server: only ids whose backup copy has a length go in, nothing
// is posted on an outage or an empty result, the build button waits for a loaded list, and a
// list built here is what the study scene's fallback reader takes and plays from.
#include <gtest/gtest.h>

#include <boost/asio.hpp>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "authoring/RestorSystem_manager.h"
#include "authoring/RestorSystem_subfuncs.h"
#include "clips/BackupVDO_infos.h"
#include "clips/YoutubeURL_to_symbol.h"
#include "platform/base/Utf8.h"
#include "platform/video/FilePlayer.h"
#include "platform/video/SimulatedSources.h"
#include "platform/video/StreamPlayer.h"
#include "platform/widgets/BoxCollider.h"
#include "server/Seed.h"
#include "tests/authoring/ToolTestSupport.h"
#include "tests/support/HttpTestServer.h"

namespace {

namespace fs = std::filesystem;
using Records = RestorSystem_subfuncs::Records;

// Two plain tests pin the id extraction and the list text on hand-made records, and the fixture
// tests drive the restore_system scene against a running server. The usual path is a tap on the
// load button, which fetches the rows, then a tap on the build button, which asks the backup host
// about the ids and posts the list. Results are judged mainly by fetching the served list over
// HTTP again, with the panel's label as a second witness. Settings decide which hosts the scene
// talks to, so tests swap them to stage an outage or odd answers. vesk_Statics and the simulated
// video sources are process-wide state shared with the code under test.
std::shared_ptr<vesk_ListDataSet> with_link(const std::string& link, bool error = false) {
    auto record = std::make_shared<vesk_ListDataSet>();
    record->youtbe_url = link;
    record->is_having_error = error;
    return record;
}

TEST(BackupListIds, OneIdPerVideoWhateverTheLinkForm) {
    const Records records = {
        with_link("https://www.youtube.com/watch?v=a1B2c3"),
        with_link("https://www.youtube.com/watch?v=a1B2c3&t=42s"),
        with_link("  https://youtu.be/a1B2c3  "),
        with_link("https://www.youtube.com/watch?v=x9Y8z7&list=PL1&t=3"),
        with_link(""),
        with_link("   "),
        with_link("https://www.youtube.com/watch?v=err111", true),
        with_link("https://m.youtube.com/watch?feature=share&v=x9Y8z7"),
        with_link("q5W6e7"),
    };
    // The comparison covers order as well as content. Records 1 to 3 collapse into a1B2c3, records
    // 4 and 8 into x9Y8z7 even though v is not the first parameter in the latter, and the bare id
    // of record 9 passes through unchanged.
    EXPECT_EQ(RestorSystem_subfuncs::video_ids(records),
              (std::vector<std::string>{"a1B2c3", "x9Y8z7", "q5W6e7"}))
        << "links differing after &t, &list or in form give one id; error records and empty "
           "links give none";
}

TEST(BackupListText, RecordsAreJoinedWithoutATrailingSeparatorAndReadBack) {
    using Entry = RestorSystem_subfuncs::Entry;
    struct Case {
        std::vector<Entry> entries;
        std::string text;
    };
    // The expected texts spell out the format: ☣ stands between an id and its address, ☠ between
    // two records. Two entries therefore hold one ☠, one entry holds none, and no entries give an
    // empty string.
    const Case cases[] = {
        {{{"a1", "http://b/backup_movie/a1.mp4"}, {"c3", "http://b/backup_movie/c3.mp4"}},
         "a1☣http://b/backup_movie/a1.mp4☠c3☣http://b/backup_movie/c3.mp4"},
        {{{"a1", "http://b/backup_movie/a1.mp4"}}, "a1☣http://b/backup_movie/a1.mp4"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const std::string text = RestorSystem_subfuncs::list_text(c.entries);
        EXPECT_EQ(text, c.text);
        // With no entries there is nothing to compare after reading back, so how the reader treats
        // an empty text is not pinned here.
        if (c.entries.empty()) continue;
        const auto read = BackupVDO_infos::get_info_from_wwwTXT(text);
        ASSERT_TRUE(read) << "the phones' reader takes " << text;
        // Fatal on purpose, like the check before it: the loop below dereferences the result and
        // indexes it by the entry count.
        ASSERT_EQ(read->size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ((*read)[i]->vdo_symbol, c.entries[i].first);
            EXPECT_EQ((*read)[i]->url, c.entries[i].second);
        }
    }
}

// A backup host that answers each HEAD with the header lines given for its path (none: no
// "Content-Length" at all, which the test server of the kit always sends), one connection at a
// time, closing each.
class RawHeadHost {
  public:
    // Port 0 lets the system pick a free port, which is read back for base(). The acceptor already
    // listens once constructed, so a client may connect before the thread reaches accept(). The
    // thread starts last, when the members that serve() uses are ready.
    explicit RawHeadHost(std::map<std::string, std::string> headers)
        : headers_(std::move(headers)),
          acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { serve(); });
    }
    ~RawHeadHost() {
        // The flag must be set before the connection below. That connection exists to wake the
        // blocking accept(); if serve() took it for a request, it would wait for header bytes that
        // never come while this destructor waits in join(), and neither would end.
        stopping_ = true;
        boost::system::error_code ignored;
        boost::asio::ip::tcp::socket poke(io_);
        poke.connect(
            {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)},
            ignored);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void serve() {
        while (!stopping_) {
            // Declared inside the loop so that its destructor closes the connection at the end of
            // each round, as the "Connection: close" header promises.
            boost::asio::ip::tcp::socket socket(io_);
            boost::system::error_code error;
            acceptor_.accept(socket, error);
            // stopping_ is tested again after accept() because the connection that woke it may be
            // the destructor's, which carries no request.
            if (error || stopping_) return;
            boost::asio::streambuf request;
            boost::asio::read_until(socket, request, "\r\n\r\n", error);
            std::istream lines(&request);
            std::string method, path;
            // The first two words of the request line are enough: "HEAD /x/a1.mp4 HTTP/1.1" gives
            // the path /x/a1.mp4.
            lines >> method >> path;
            std::string reply = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
            // Keys match as substrings, so a bare video id selects its file whatever directory
            // precedes it. A path matching no key still gets a 200, just without a length header.
            for (const auto& [part, header] : headers_)
                if (path.find(part) != std::string::npos) reply += header;
            // The empty line ends the headers. No body follows, which is right for a HEAD reply
            // even when a Content-Length was given.
            reply += "\r\n";
            boost::asio::write(socket, boost::asio::buffer(reply), error);
        }
    }

    std::map<std::string, std::string> headers_;
    // Must stay declared before acceptor_, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    int port_ = 0;
    // Atomic because the destructor's thread writes it while the serving thread reads it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

class BackupListBuilder : public tooltest::ToolTest {
  protected:
    BackupListBuilder() {
        base::Settings s = server_.settings();
        s.set("video_backend", "simulated");
        settings_.install(s);
        // The sources live in a singleton that outlasts a test, so they are cleared here and again
        // in the destructor to keep one test's failing source out of the next.
        video::SimulatedSources::instance().clear();
    }
    ~BackupListBuilder() override { video::SimulatedSources::instance().clear(); }

    // The file on disk behind an address under /backup/backup_movie/. Emptying or deleting it
    // changes what the host answers for that id.
    fs::path backup_video(const std::string& id) const {
        return seed_.root / "backup" / "public" / "backup_movie" / (id + ".mp4");
    }
    // Engine frames are pumped until the reply is in, because the request completes through the
    // engine. The checks are EXPECTs since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    std::string served_list() {
        http::Pending reply =
            http::client(engine_).get(vesk_Statics::url_get_vdo_list_on_ourServer());
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return reply.is_done(); }));
        EXPECT_TRUE(reply.is_success());
        return reply.body();
    }
    // The distinct ids of the server's rows, in list order.
    std::vector<std::string> server_ids() {
        return RestorSystem_subfuncs::video_ids(server_rows(tooltest::kKoreanTestSite));
    }
    ::testing::AssertionResult load_and_build() {
        // A failed load is returned at once with its own message, so the caller's ASSERT shows
        // which of the two taps went wrong.
        if (auto done = tap_and_wait("IEnum_onClick_load_contentsList", "loadingObj"); !done)
            return done;
        return tap_and_wait("IEnum_onClick_make_backup_list", "loadingObj");
    }
    // Parses into a local list, leaving the shared vesk_Statics::backupVDO_infos untouched.
    static std::vector<std::string> ids_of(const std::string& text) {
        vesk_Statics::BackupVDOs list;
        EXPECT_TRUE(BackupVDO_infos::read_list_into(text, list)) << text;
        return BackupVDO_infos::make_arrayList_symbols(list);
    }
};

TEST_F(BackupListBuilder, TheBuildButtonWaitsForALoadedList) {
    const std::string before = served_list();
    open("restore_system");
    auto* collider = object("IEnum_onClick_make_backup_list").get<widgets::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled()) << "off before a load";
    // The message goes straight to the component, past the disabled collider, so this proves that
    // the handler itself refuses to build before a load and not just that taps are blocked.
    component<RestorSystem_manager>("0_SceneManager")
        .receive_message("IEnum_onClick_make_backup_list");
    testkit::frames(engine_, 3);
    EXPECT_NE(text("label_result").find("먼저"), std::string::npos) << text("label_result");
    EXPECT_EQ(served_list(), before);

    ASSERT_TRUE(tap_and_wait("IEnum_onClick_load_contentsList", "loadingObj"));
    const std::size_t rows = server_rows(tooltest::kKoreanTestSite).size();
    // rfind with position 0 can match only at the start, which makes this a "starts with" test:
    // for 12 rows the label must begin with kLoaded followed by 12.
    EXPECT_EQ(text("label_result")
                  .rfind(std::string(RestorSystem_manager::kLoaded) + std::to_string(rows), 0),
              0u)
        << text("label_result");
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(fs::exists(dir_ / "data" / "download" / "contentList.wux"))
        << "the list replaces the cached copy";
}

TEST_F(BackupListBuilder, AFailedLoadSaysWhatHappenedAndKeepsTheLastGoodRecords) {
    open("restore_system");
    auto* collider = object("IEnum_onClick_make_backup_list").get<widgets::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const fs::path cache = dir_ / "data" / "download" / "contentList.wux";
    // The scene stays open through three loads: no server, the real one, then one with an
    // unreadable reply. Changing the current settings in place redirects the next load without
    // rebuilding the scene, so its records carry over.
    settings_.current().set("main_host", testkit::kNoServer);
    ASSERT_TRUE(tap_and_wait("IEnum_onClick_load_contentsList", "loadingObj"));
    EXPECT_NE(text("label_result").find("받지 못했습니다"), std::string::npos)
        << text("label_result");
    EXPECT_FALSE(collider->enabled()) << "still nothing to build from";
    // The failed download counts one; the good load further down must bring the counter back to 0.
    EXPECT_EQ(vesk_Statics::download_error_count, 1);
    EXPECT_FALSE(fs::exists(cache));

    settings_.current().set("main_host", server_.base_address());
    ASSERT_TRUE(tap_and_wait("IEnum_onClick_load_contentsList", "loadingObj"));
    const std::size_t rows = component<RestorSystem_manager>("0_SceneManager").records().size();
    // With no rows, the later checks that the records survived a bad reply would prove nothing.
    ASSERT_GT(rows, 0u);
    EXPECT_EQ(vesk_Statics::download_error_count, 0);
    // Taken as bytes after the good load, to be compared once the unreadable reply has been
    // handled.
    const std::string cached = testkit::read_all(cache);

    testkit::HttpTestServer fake;
    // The status is 200, so the transfer succeeds and the reply can be turned down only on its
    // content. This is a different path from the unreachable host above and has its own message.
    fake.route("/", [](const testkit::HttpTestRequest&) {
        return testkit::HttpTestReply::of(200, "text/plain", "<html>maintenance</html>");
    });
    fake.start();
    settings_.current().set("main_host", "http://127.0.0.1:" + std::to_string(fake.port()));
    ASSERT_TRUE(tap_and_wait("IEnum_onClick_load_contentsList", "loadingObj"));
    EXPECT_NE(text("label_result").find("읽을 수 없습니다"), std::string::npos)
        << text("label_result");
    EXPECT_NE(text("label_result").find(std::to_string(rows)), std::string::npos)
        << "the records of the last good load are still there to build from";
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(component<RestorSystem_manager>("0_SceneManager").records().size(), rows);
    EXPECT_EQ(testkit::read_all(cache), cached) << "an unreadable reply never replaces the cache";
}

TEST_F(BackupListBuilder, OnlyIdsWhoseBackupCopyHasALengthAreListed) {
    std::vector<std::string> ids = server_ids();
    // Two ids are spoiled below, so at least three are needed for the list to keep a record.
    ASSERT_GE(ids.size(), 3u);
    // Each copy has to exist at the start; otherwise an id missing for another reason would upset
    // the expected list, which is simply everything after the first two.
    for (const std::string& id : ids)
        ASSERT_TRUE(fs::exists(backup_video(id))) << id;
    testkit::write_all(backup_video(ids[0]), "");  // "Content-Length: 0"
    fs::remove(backup_video(ids[1]));              // 404, no length
    open("restore_system");
    ASSERT_TRUE(load_and_build());
    const std::vector<std::string> expected(ids.begin() + 2, ids.end());
    const std::string served = served_list();
    EXPECT_EQ(ids_of(served), expected);
    EXPECT_EQ(text("label_result"), served) << "the panel shows the list the server serves";
    // The search starts one separator's length before the end, 3 bytes in UTF-8, so a match is
    // possible only if the text ends with ☠.
    EXPECT_EQ(served.find("☠", served.size() - std::string("☠").size()), std::string::npos)
        << "no separator after the last record";
    const std::string base = server_.base_address() + "/backup/backup_movie/";
    EXPECT_EQ(
        BackupVDO_infos::get_url_bySymbol(BackupVDO_infos::get_info_from_wwwTXT(served), ids[2]),
        base + ids[2] + ".mp4");
}

TEST_F(BackupListBuilder, ACopyAnsweredWithoutALengthOrWithLengthZeroIsLeftOut) {
    const std::vector<std::string> ids = server_ids();
    ASSERT_GE(ids.size(), 3u);
    // Three kinds of answer come from one host: ids[0] has a length of 5000, ids[2] a length of 0,
    // and ids[1] no length header. The status is 200 in each case, so a builder that trusted the
    // status alone would list too much.
    RawHeadHost host({{ids[0], "Content-Length: 5000\r\n"}, {ids[2], "Content-Length: 0\r\n"}});
    base::Settings s = server_.settings();
    s.set("video_backend", "simulated");
    // Only the backup host is replaced; rows and list still go through the real test server. It is
    // installed before the scene opens.
    s.set("backup_host", host.base());
    settings_.install(s);
    open("restore_system");
    ASSERT_TRUE(load_and_build());
    EXPECT_EQ(ids_of(served_list()), std::vector<std::string>{ids[0]})
        << "no header and a length of 0 mean no copy: " << text("label_result");
}

TEST_F(BackupListBuilder, ASingleFoundIdIsWrittenAsOneRecordThePhonesRead) {
    // Copies from index 1 on are deleted, leaving ids[0] as the single hit.
    std::vector<std::string> ids = server_ids();
    for (std::size_t i = 1; i < ids.size(); ++i)
        fs::remove(backup_video(ids[i]));
    open("restore_system");
    ASSERT_TRUE(load_and_build());
    const std::string served = served_list();
    // Compared as a whole text, so a stray ☠ before or after the lone record would fail here even
    // if the reader tolerated it.
    EXPECT_EQ(served,
              ids[0] + "☣" + server_.base_address() + "/backup/backup_movie/" + ids[0] + ".mp4");
    EXPECT_EQ(ids_of(served), std::vector<std::string>{ids[0]});
}

TEST_F(BackupListBuilder, AnOutageOrAnEmptyResultLeavesTheServersListAsItWas) {
    const std::string before = served_list();
    // An empty starting list would make a wrongly posted empty result look like an unchanged one.
    ASSERT_FALSE(before.empty());
    struct Case {
        const char* what;
        bool outage;
        const char* says;
    };
    // The order matters. The second case deletes the copies from disk and they stay deleted, so
    // running it first would leave the outage case with nothing to find even if the host did
    // answer.
    for (const Case& c : {Case{"the backup host does not answer", true, "그대로"},
                          Case{"no copy anywhere", false, "그대로"}}) {
        base::Settings s = server_.settings();
        s.set("video_backend", "simulated");
        if (c.outage) s.set("backup_host", testkit::kNoServer);
        // Each round starts from the server's own settings, so the unreachable backup host of the
        // first case does not leak into the second.
        settings_.install(s);
        if (!c.outage)
            for (const std::string& id : server_ids())
                fs::remove(backup_video(id));
        open("restore_system");
        ASSERT_TRUE(load_and_build()) << c.what;
        EXPECT_EQ(served_list(), before) << c.what;
        EXPECT_NE(text("label_result").find(c.says), std::string::npos)
            << c.what << ": " << text("label_result");
    }
}

TEST_F(BackupListBuilder, ABuiltListIsReadByTheFallbackReaderAndPlaysAClipWhoseStreamFails) {
    open("restore_system");
    ASSERT_TRUE(load_and_build());

    // The study scene's side: its reader over the served list, a stream that fails, the copy.
    ASSERT_TRUE(BackupVDO_infos::read_list_into(served_list(), vesk_Statics::backupVDO_infos));
    const auto rows = server_rows(tooltest::kKoreanTestSite);
    const vesk_ListDataSet* clip = nullptr;
    // Picks the first row that the builder would also accept: no error mark and a link that is not
    // empty.
    for (const auto& row : rows)
        if (!row->is_having_error && !row->youtbe_url.empty()) {
            clip = row.get();
            break;
        }
    ASSERT_NE(clip, nullptr);
    settings_.current().set("stream_resolver", "direct");
    video::SimulatedSource failing;
    failing.fails = true;
    // The source is registered under the trimmed link and the stream below opens the same trimmed
    // string, so the failure applies to exactly this clip.
    video::SimulatedSources::instance().set(std::string(base::trim(clip->youtbe_url)), failing);
    engine::GameObject& holder = engine_.create_object("study_players");
    auto& stream = holder.add<video::StreamPlayer>();
    bool stream_failed = false;
    stream.error.bind([&] { stream_failed = true; });
    stream.open(std::string(base::trim(clip->youtbe_url)));
    ASSERT_TRUE(testkit::frames_until(
        engine_, [&] { return stream_failed; }, 30));

    // The list is keyed by id, not by link, so the clip's watch link is reduced with URL_to_symbol
    // before the lookup.
    const std::string address = BackupVDO_infos::get_url_bySymbol(
        vesk_Statics::backupVDO_infos, YoutubeURL_to_symbol::URL_to_symbol(clip->youtbe_url));
    ASSERT_FALSE(address.empty()) << "the clip's id is in the built list";
    http::Pending head = http::client(engine_).head(address);
    ASSERT_TRUE(uploadtest::frames_until(engine_, [&] { return head.is_done(); }));
    EXPECT_TRUE(head.is_success()) << address << " is a file the backup host serves";

    auto& fallback = holder.add<video::FilePlayer>();
    bool started = false;
    // Bound before play() so that a start event raised early is not missed.
    fallback.started.bind([&] { started = true; });
    fallback.file_name = address;
    fallback.play();
    EXPECT_TRUE(testkit::frames_until(
        engine_, [&] { return started; }, 120));
    // A start event alone does not show progress, so the clock runs for a second before the
    // position is read.
    testkit::run_for(engine_, 1.0);
    EXPECT_GT(fallback.position_ms(), 1) << "the fallback player plays the copy";
}

}  // namespace
