// The clipboard: what it keeps, and what reaches the system while a window has connected it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Services : public enginetest::EngineTest {};

// Goes through three states in order: no writer, a writer that accepts and then refuses, and no
// writer again.
TEST_F(Services, TheClipboardKeepsTheTextAndHandsItToTheSystem) {
    auto& clipboard = engine_.local<services::Clipboard>();
    EXPECT_TRUE(clipboard.set_text("< 단어 >\r\n\r\n你好"));
    EXPECT_EQ(clipboard.text(), "< 단어 >\r\n\r\n你好");

    std::vector<std::string> system;
    bool accept = true;
    clipboard.set_system_writer([&](const std::string& text) {
        system.push_back(text);
        return accept;
    });
    EXPECT_TRUE(clipboard.set_text("one"));
    accept = false;
    // The result is the writer's answer, while the stored text changes either way.
    EXPECT_FALSE(clipboard.set_text("two")) << "a refusal is reported";
    EXPECT_EQ(clipboard.text(), "two") << "and the text is kept";
    clipboard.set_system_writer(nullptr);
    EXPECT_TRUE(clipboard.set_text("three"));
    // Only texts set while the writer was connected appear, including the one it refused.
    EXPECT_EQ(system, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
