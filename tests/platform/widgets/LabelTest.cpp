/*
 * Checks how label text is broken into lines, sized, clamped and shrunk, and how a script reads
 * it. Most tests replace the shared font metrics with simple ones, so that expected widths and
 * heights can be worked out by hand at the default size of 20. The last test skips the fixture and
 * passes its metrics straight to the layout code, measuring with a real font face and with the
 * estimate used without one.
 */
#include "platform/widgets/Label.h"

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/widgets/FontMetrics.h"

namespace {

using widgets::Overflow;

// Latin half an em, wide characters one em, lines 1.5 em: easy numbers to check by hand.
class HandMetrics : public widgets::FontMetrics {
  public:
    // Control characters take no width. Halves round down, so a Latin letter at size 11 is 5
    // pixels wide; the shrink test depends on that.
    int advance(char32_t cp, int size) override {
        if (cp < 0x20) return 0;
        return widgets::is_wide(cp) ? size : size / 2;
    }
    int line_height(int size) override { return size * 3 / 2; }
    int ascent(int size) override { return size; }
};

class Labels : public widgettest::WidgetTest {
  protected:
    // The metrics are set outside the fixture object, so the destructor has to withdraw them, or
    // tests run later in the same process would measure with them.
    Labels() { widgets::set_font_metrics(std::make_shared<HandMetrics>()); }
    ~Labels() override { widgets::set_font_metrics(nullptr); }

    // The counter gives each label its own name, since one test may build several in the same
    // scene.
    widgets::Label& label(std::string text, Overflow overflow, int w = 0, int h = 0) {
        auto& l = make("label" + std::to_string(++count_)).add<widgets::Label>();
        l.set_text(std::move(text));
        l.set_overflow(overflow);
        l.set_size(w, h);
        return l;
    }
    static std::vector<std::string> lines(const widgets::Label& l) {
        std::vector<std::string> out;
        for (const auto& line : l.layout().lines)
            out.push_back(line.text);
        return out;
    }
    int count_ = 0;
};

TEST_F(Labels, ResizeFreelyTakesTheTextsSizeWithEveryKindOfLineBreak) {
    auto& l = label("ab\ncd e\r\nf\rg", Overflow::resize_freely);  // font 20: Latin 10 px
    // "\r\n" counts as one break, not two. The width is that of the longest line, "cd e": 4 x 10 =
    // 40.
    EXPECT_EQ(lines(l), (std::vector<std::string>{"ab", "cd e", "f", "g"}));
    EXPECT_EQ(l.width(), 40);
    EXPECT_EQ(l.height(), 4 * 30);
    l.set_spacing_y(4);
    // Spacing goes between lines only, so four lines have three gaps.
    EXPECT_EQ(l.height(), 4 * 30 + 3 * 4);
    l.set_text("");
    EXPECT_EQ(l.width(), 0);
    EXPECT_EQ(l.height(), 0);
    l.set_text("学习 xuéxí");  // two wide, a space, five Latin letters (é and í are one each)
    EXPECT_EQ(l.width(), 2 * 20 + 10 + 5 * 10);
}

TEST_F(Labels, WrappingBreaksAtSpacesNextToHanAndInsideWordsTooWideForTheLine) {
    const struct {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world foo", 50, {"hello", "world", "foo"}},
        {"hello   world", 100, {"hello", "world"}},  // spaces at the wrap are dropped
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"学习中文学习", 50, {"学习", "中文", "学习"}},
        {"我们学习xuéxí吧", 70, {"我们学", "习xuéxí", "吧"}},
        {"한국어 공부", 70, {"한국어", "공부"}},  // Hangul wraps at spaces
        {"한국어 공부", 50, {"한국", "어", "공부"}},
        {"a\n\nb", 100, {"a", "", "b"}},
    };
    // A line may fill the width exactly: at 70, "习xuéxí" takes 20 + 50 and fits, while "我们学" has
    // no room for a fourth character (80). At 50, "한국어" needs 60 and is split inside the word.
    for (const auto& c : cases) {
        auto& l = label(c.text, Overflow::resize_height, c.width, 0);
        EXPECT_EQ(lines(l), c.lines) << c.text;
        EXPECT_EQ(l.width(), c.width);
        // The empty line in "a\n\nb" counts at full height, giving 90.
        EXPECT_EQ(l.height(), 30 * static_cast<int>(c.lines.size())) << c.text;
    }
}

TEST_F(Labels, ClampDropsLinesBelowTheHeightAndShrinkFindsASizeThatFits) {
    auto& clamped = label("one two three four", Overflow::clamp_content, 50, 65);
    // Each word has its own line, since "one two" needs 70. Two lines take 60 of the 65 pixels and
    // a third would need 90.
    EXPECT_EQ(lines(clamped), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(clamped.height(), 65);  // keeps its own size

    auto& shrunk = label("abcdef", Overflow::shrink_content, 30, 30);
    // At 20 it needs two 30-pixel lines; at 12 still two; at 11 one line of 6 x 5 px fits.
    EXPECT_EQ(shrunk.layout().font_size, 11);
    EXPECT_EQ(lines(shrunk), std::vector<std::string>{"abcdef"});
    EXPECT_EQ(shrunk.font_size(), 20);  // the asked size stays
    auto& never = label("abc", Overflow::shrink_content, 0, 0);
    // Nothing fits a box of zero size, so the search ends at its lowest size, 1.
    EXPECT_EQ(never.layout().font_size, 1);
}

TEST_F(Labels, TheDriverReadsLabelText) {
    auto& title = label("학습 시작", Overflow::resize_freely);
    title.object().set_name("title");
    engine::FixedClock clock;
    const auto outcome =
        engine::ScriptDriver(engine_, clock)
            .run(engine::Script::parse(
                "expect text \"UI Root/title\" 학습 시작\nexpect text title 학습\n", "t.txt"));
    // The text must match as a whole: "학습" is only the start of it. The first line passes, its
    // path quoted because of the space.
    EXPECT_EQ(outcome.failed_line, 2);
    EXPECT_NE(outcome.message.find("the text is \"학습 시작\""), std::string::npos);
}

// The real face, as the app measures with it headless and draws with it in the window.
TEST(FontFaceMetrics, NotoMeasuresHanOneEmHangulNearlyAndLinesAFewTenthsMore) {
    auto face = widgets::FontFace::open(widgets::kDefaultFontFile, widgets::kDefaultFontFace);
    ASSERT_NE(face, nullptr) << "fonts-noto-cjk is installed by scripts/setup";
    widgets::FaceMetrics metrics(face);
    for (int size : {20, 30, 45}) {
        // No width limit is set here, so the text stays on one line and its four characters
        // measure exactly four ems.
        widgets::LayoutRequest request;
        request.text = "学习中文";
        request.font_size = size;
        const auto layout = widgets::layout_text(request, metrics);
        EXPECT_EQ(layout.width, 4 * size);
        EXPECT_GT(metrics.advance(U'한', size), size * 8 / 10);
        EXPECT_GT(layout.height, size * 13 / 10);
        EXPECT_LT(layout.height, size * 16 / 10);
    }
    EXPECT_GT(metrics.advance(U'ǎ', 30), 0);
    EXPECT_LT(metrics.advance(U'ǎ', 30), 30);
    EXPECT_EQ(metrics.advance(U'\n', 30), 0);
    // Without a face, the estimate is deterministic too.
    widgets::EstimatedMetrics estimate;
    EXPECT_EQ(estimate.advance(U'学', 30), 30);
    EXPECT_EQ(estimate.advance(U'x', 30), 15);
    EXPECT_EQ(estimate.line_height(30), 44);
    // A file that cannot be opened gives nullptr, which callers have to check.
    EXPECT_EQ(widgets::FontFace::open("/no/such/font.ttf", 0), nullptr);
}

}  // namespace
