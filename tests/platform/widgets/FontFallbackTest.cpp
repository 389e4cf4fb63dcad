// Characters the app's face lacks come from the fallback face: measured and drawn, not left out
// or drawn as a box.
#include <gtest/gtest.h>

#include "platform/widgets/FontFace.h"
#include "platform/widgets/FontMetrics.h"
#include "tests/support/Requirement.h"

namespace {

constexpr char32_t kDotOperator = U'\u22C5';
constexpr int kSize = 40;

TEST(FontFallback, DotOperatorComesFromTheFallbackFaceOnItsBaseline) {
    auto face = widgets::FontFace::from_settings();
    VESK_TEST_NEEDS(face != nullptr, "the app's font face");
    TTF_Font* own = face->at_size(kSize);
    ASSERT_EQ(TTF_GlyphIsProvided32(own, kDotOperator), 0)
        << "the app's face has the character now: pick another one for this test";
    TTF_Font* used = face->for_glyph(kDotOperator, kSize);
    ASSERT_NE(used, own);
    EXPECT_NE(TTF_GlyphIsProvided32(used, kDotOperator), 0);
    EXPECT_EQ(face->for_glyph(U'中', kSize), own) << "what the face has stays its own";
    EXPECT_EQ(face->baseline_shift(U'中', kSize), 0);
    EXPECT_EQ(face->baseline_shift(kDotOperator, kSize), TTF_FontAscent(own) - TTF_FontAscent(used));
    EXPECT_GT(widgets::font_metrics().advance(kDotOperator, kSize), 0);
}

}  // namespace
