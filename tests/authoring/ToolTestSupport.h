#pragma once
// What the tests of the scheduler, the menu editor, the hubs and the flag tools share: the real
// makers' server over a copy of the shared seed (the tools write to it), an engine with every
// tool scene over the test's folders, the driver, and the phones' side of the round trips: the
// clip content list read as the clip main scene reads it (its reader, its raw-subtitle split and
// its test-record rule).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "authoring/scenes/ToolSceneRegistry.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/vesk_Statics.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/TextHolder.h"
#include "platform/http/Client.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/SharedSeed.h"

namespace tooltest {

namespace fs = std::filesystem;
using Records = vesk_DownloadDB_process::Records;

inline constexpr const char* kKoreanTestSite = "/wuxlor/vesk_chinese_test/";
inline constexpr const char* kEnglishSite = "/wuxlor/vesk_chinese_eng/";

// While it lives, "now" is the given day at noon for every reader of the wall clock.
class FixedToday {
  public:
    explicit FixedToday(int year, int month, int day) { set(year, month, day); }
    ~FixedToday() { base::DateTime::set_fixed_now_for_tests(std::nullopt); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
    void set(int year, int month, int day) {
        base::DateTime::set_fixed_now_for_tests(base::DateTime::from_fields(year, month, day, 12));
    }
};

// The shared seed copied for the test, served by the real server with the tests' keys.
struct SeedCopy {
    explicit SeedCopy(const fs::path& root) : root(root) { testkit::copy_shared_seed_to(root); }
    fs::path root;
};

class ToolTest : public uploadtest::UploaderTest {
  protected:
    ToolTest() {
        settings_.install(server_.settings());
        authoring_scenes::register_tool_scenes(engine_);
    }

    void open(const std::string& scene) {
        engine_.load_scene(scene);
        testkit::frames(engine_, 2);
    }
    ::testing::AssertionResult drive(const std::string& lines) {
        return testkit::drive(engine_, lines);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = engine::resolve_object_path(engine_, path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr) throw std::runtime_error("no object " + path);
        return *found;
    }
    template <class T>
    T& component(const std::string& path) {
        T* found = object(path).get<T>();
        if (found == nullptr) throw std::runtime_error("no such component on " + path);
        return *found;
    }
    std::string text(const std::string& path) {
        return engine::text_holder_of(object(path))->shown_text();
    }
    bool shown(const std::string& path) { return object(path).active_in_hierarchy(); }
    // Taps and waits until the overlay has gone again.
    ::testing::AssertionResult tap_and_wait(const std::string& button, const std::string& overlay) {
        if (auto driven = drive("tap " + button + "\n"); !driven) return driven;
        auto waited = uploadtest::frames_until(engine_, [&] { return !shown(overlay); });
        testkit::frames(engine_, 2);
        return waited;
    }

    // POST "pw" to a script of a site; the reply's body (a failure fails the test).
    std::string post(const std::string& site, const std::string& script,
                     std::vector<http::FormField> form) {
        http::Pending reply =
            http::client(engine_).post_form(server_.base_address() + site + script, form);
        EXPECT_TRUE(uploadtest::frames_until(engine_, [&] { return reply.is_done(); }));
        EXPECT_FALSE(reply.is_error()) << script << " " << reply.status() << " " << reply.body();
        return reply.body();
    }
    // Every row of the site's content list, read and split as the phones read it.
    Records server_rows(const std::string& site) {
        Records records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(
            post(site, "get_vesk_content_list.php", {{"pw", testkit::kUrlPw}}));
        vesk_DownloadDB_process::split_raw_subtitles(records);
        return records;
    }
    // The records the clip main scene keeps outside test-content mode: a record marked "test"
    // only with the new-player mark in its raw subtitle.
    Records phones_catalogue(const std::string& site) {
        Records records = server_rows(site);
        std::erase_if(records, [](const auto& r) {
            return r->etc == "test" &&
                   r->raw_subtitle.find(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN) ==
                       std::string::npos;
        });
        return records;
    }
    static const vesk_ListDataSet* find(const Records& records, const std::string& code) {
        for (const auto& r : records)
            if (r->common_fileName == code) return r.get();
        return nullptr;
    }

    SeedCopy seed_{dir_ / "server"};
    uploadtest::OwnServer server_{seed_.root};
    engine::Engine engine_{config()};
};

}  // namespace tooltest
