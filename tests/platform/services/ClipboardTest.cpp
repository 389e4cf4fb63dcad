// The clipboard the tools write to: kept in the process, handed to the desktop when there is one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Clipboard.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(Clipboard, ATextReplacesTheOneBeforeAndReachesTheDesktopWhenThereIsOne) {
    testkit::TempFolder dir;
    engine::EngineConfig config;
    config.data_dir = dir / "data";
    config.cache_dir = dir / "cache";
    engine::Engine engine(config);
    services::Clipboard& clipboard = engine.local<services::Clipboard>();
    EXPECT_EQ(clipboard.text(), "");
    clipboard.set_text("first");
    clipboard.set_text("second\r\n");
    EXPECT_EQ(clipboard.text(), "second\r\n");
    EXPECT_FALSE(clipboard.uses_desktop());

    std::vector<std::string> desktop;
    bool takes = true;
    clipboard.use_desktop([&](const std::string& text) {
        desktop.push_back(text);
        return takes;
    });
    clipboard.set_text("abc");
    takes = false;
    base::LogCapture log;
    clipboard.set_text("refused");
    EXPECT_EQ(desktop, (std::vector<std::string>{"abc", "refused"}));
    EXPECT_EQ(clipboard.text(), "refused");  // still kept in the app
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "did not take"));
    clipboard.use_desktop({});
    clipboard.set_text("headless");
    EXPECT_EQ(desktop.size(), 2u);
}

}  // namespace
