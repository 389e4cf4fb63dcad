#pragma once
// Helpers for engine tests: a fresh engine over private folders, and a component that records
// its hooks into a shared journal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace enginetest {

inline constexpr double kFrame = 1.0 / 60.0;

// A folder of its own for each test, removed at the end.
class TempDir {
  public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("vesk-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline engine::EngineConfig config_in(const std::filesystem::path& dir) {
    engine::EngineConfig config;
    config.data_dir = dir / "data";
    config.cache_dir = dir / "cache";
    return config;
}

class EngineTest : public ::testing::Test {
  protected:
    TempDir dir_;
    std::vector<std::string> journal_;  // outlives the engine, whose destroy hooks write it
    engine::Engine engine_{config_in(dir_.path())};

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            engine_.tick(kFrame);
    }
};

// Appends "<label>:<hook>" for each hook it sees.
class Recorder : public engine::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}
    int frames = 0;

  protected:
    void on_create() override { journal_->push_back(label_ + ":create"); }
    void on_start() override { journal_->push_back(label_ + ":start"); }
    void on_frame() override {
        if (frames++ == 0) journal_->push_back(label_ + ":frame");
    }
    void on_destroy() override { journal_->push_back(label_ + ":destroy"); }

  private:
    std::vector<std::string>* journal_;
    std::string label_;
};

inline std::ptrdiff_t position_of(const std::vector<std::string>& journal,
                                  const std::string& entry) {
    for (std::size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace enginetest
