#pragma once
// What the uploader tests share: authored study files (title, subtitle, sections), a makers'
// server of the test's own over an empty data root (the uploads write to it), a JPEG thumbnail
// from the shared seed, an engine whose makers' folder is the test's, and frames on the virtual
// clock until a condition holds within a wall-clock limit (the server answers in real time).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "authoring/MakersFolders.h"
#include "authoring/SubFuncs_vesk_uploader.h"
#include "platform/engine/Engine.h"
#include "server/MakersServer.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/SharedSeed.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/StudyFileFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace uploadtest {

namespace fs = std::filesystem;

// A subtitle of the five authored parts that every reader takes.
inline const std::string kSubtitle =
    "엄마, 지금 행복해?♨드라마/你好李焕英_2/妈妈, 幸福♨https://www.youtube.com/"
    "watch?v=vsk11clip11♨1:幸福♨妈妈你__吗/幸福/mā ma nǐ xìng fú ma";

// Sections timed 3.5-6.0 and 1.25-84.0: 82.75 s, shown as 1:23.
inline std::vector<nlohmann::json> two_sections() {
    return {fixture::section("3.5", "6.0"), fixture::section("1.25", "84.0")};
}

inline std::string study_text(const std::string& title, const std::string& subtitle,
                              const std::vector<nlohmann::json>& sections = two_sections()) {
    nlohmann::json file = {{"title", title}, {"subtitle", subtitle}};
    for (std::size_t k = 1; k <= sections.size(); ++k)
        file["section_" + std::to_string(k)] = sections[k - 1].dump();
    return file.dump();
}

// A picture the server and the decoder take: a thumbnail of the shared seed.
inline std::string thumbnail_bytes() {
    return testkit::read_all(testkit::shared_seed_root() / "main" / "vesk_chinese_test" / "public" /
                             "thumbs" / "hls01.jpg");
}

// The real makers' server over a data root of the test's own, with the tests' keys.
class OwnServer {
  public:
    explicit OwnServer(const fs::path& root) {
        server::ServerConfig config;
        config.data_root = root;
        config.url_pw = testkit::kUrlPw;
        config.admin_token = testkit::kAdminToken;
        config.zip_password = testkit::kZipPw;
        config.worker_threads = 4;
        server_ = std::make_unique<server::MakersServer>(config);
        port_ = server_->start();
    }
    std::string base_address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The tests' settings with the hosts at this server.
    base::Settings settings() const {
        base::Settings s = testkit::own_settings();
        s.set("main_host", base_address());
        s.set("second_host", base_address() + "/second");
        s.set("backup_host", base_address() + "/backup");
        return s;
    }

  private:
    std::unique_ptr<server::MakersServer> server_;
    int port_ = 0;
};

inline constexpr std::chrono::seconds kWallLimit{30};

// Frames until `done` holds; fails after kWallLimit of real time.
inline ::testing::AssertionResult frames_until(engine::Engine& engine,
                                               const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kWallLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure()
                   << "still waiting after " << kWallLimit.count() << " s";
        engine.tick(testkit::kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ::testing::AssertionSuccess();
}

// An engine over the test's folders, its makers' folder "makers" below them, and the tests' own
// settings installed for the process (keys and hosts).
class UploaderTest : public ::testing::Test {
  protected:
    explicit UploaderTest(base::Settings settings = testkit::own_settings())
        : settings_(std::move(settings)) {}

    engine::EngineConfig config() const {
        engine::EngineConfig c;
        c.data_dir = dir_ / "data";
        c.cache_dir = dir_ / "cache";
        c.settings = base::settings();
        c.settings.set(std::string(MakersFolders::kRootSetting), (dir_ / "makers").string());
        return c;
    }
    MakersFolders folders() const { return MakersFolders(dir_ / "makers"); }
    // Writes an authored file into the script folder of `mode`.
    fs::path write_study(vesk_Statics::LANG_MODE mode, const std::string& name,
                         const std::string& text) const {
        const fs::path file = fs::path(folders().script_folder(mode)) / name;
        testkit::write_all(file, text);
        return file;
    }
    fs::path write_thumb(vesk_Statics::LANG_MODE mode, const std::string& code) const {
        const fs::path file = fs::path(folders().thumb_folder(mode)) / (code + ".jpg");
        testkit::write_all(file, thumbnail_bytes());
        return file;
    }

    testkit::TempFolder folder_;
    const fs::path dir_ = folder_.path();
    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
};

}  // namespace uploadtest
