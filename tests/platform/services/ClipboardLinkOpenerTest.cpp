// The clipboard and the web-link opener: what they keep, what reaches the system while a window
// has connected it, and which links are never opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Services : public enginetest::EngineTest {};

TEST_F(Services, TheClipboardKeepsTheTextAndHandsItToTheSystem) {
    auto& clipboard = engine_.local<services::Clipboard>();
    // With no writer connected, keeping the text is enough for success.
    EXPECT_TRUE(clipboard.set_text("< 단어 >\r\n\r\n你好"));
    EXPECT_EQ(clipboard.text(), "< 단어 >\r\n\r\n你好");

    std::vector<std::string> system;
    bool accept = true;
    // The writer captures accept by reference, so changing the variable later changes its answer
    // without connecting it again.
    clipboard.set_system_writer([&](const std::string& text) {
        system.push_back(text);
        return accept;
    });
    EXPECT_TRUE(clipboard.set_text("one"));
    accept = false;
    EXPECT_FALSE(clipboard.set_text("two")) << "a refusal is reported";
    EXPECT_EQ(clipboard.text(), "two") << "and the text is kept";
    clipboard.set_system_writer(nullptr);
    EXPECT_TRUE(clipboard.set_text("three"));
    // "two" is here because the writer saw it before refusing. "three" is not, because the writer
    // was gone by then.
    EXPECT_EQ(system, (std::vector<std::string>{"one", "two"}));
}

TEST_F(Services, OnlyWebLinksAreOpened) {
    auto& opener = engine_.local<services::LinkOpener>();
    std::vector<std::string> system;
    opener.set_system_opener([&](const std::string& link) {
        system.push_back(link);
        return true;
    });
    const std::pair<const char*, bool> links[] = {
        {"https://www.youtube.com/watch?v=abc", true},
        {"HTTP://example.com/a", true},
        {"http://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& [link, opens] : links)
        EXPECT_EQ(opener.open(link), opens) << link;
    // Refused links must not reach the system opener at all, so a false result alone would not be
    // enough.
    EXPECT_EQ(system, (std::vector<std::string>{"https://www.youtube.com/watch?v=abc",
                                                "HTTP://example.com/a"}));
    // The last link tried was the empty one, so this also shows that a refused link does not
    // replace the last opened one.
    EXPECT_EQ(opener.last_opened(), "HTTP://example.com/a");

    opener.set_system_opener(nullptr);  // headless: noted, not opened
    EXPECT_TRUE(opener.open("https://example.com/b"));
    EXPECT_EQ(opener.last_opened(), "https://example.com/b");
}

}  // namespace
