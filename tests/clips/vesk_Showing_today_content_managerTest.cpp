// Today's card: the cell grid of today's sentence (10 a line, 75 lower each line), blanks, and
// today lines that hold less than they should.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "clips/scenes/TodayCard.h"
#include "clips/vesk_Showing_today_content_manager.h"
#include "clips/vesk__OneThumb_downloadManager.h"
#include "clips/vesk_oneFayin_manager.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/UiRoot.h"
#include "tests/clips/ClipItemTestSupport.h"

namespace {

// Builds a card from the scene template and reads its cells back by name. The cells are numbered
// from 1.
class TodayCard : public cliptest::ClipItemTest {
  protected:
    TodayCard() {
        today_ = &make_card();
        // Kept before any sentence is shown. The positions of the cells are measured from this
        // template cell.
        origin_ = today_->one_fayinObj_prfeab->local_position();
    }
    vesk_Showing_today_content_manager& make_card() {
        // The controller and the UI root are created once, and later cards are added under the
        // same root.
        if (controller_ == nullptr) {
            controller_ = &engine().create_object("0_SceneManager");
            root_ = &widgets::make_ui_root(engine(), "UI Root");
        }
        return catalogue_templates::add_today_card(*root_, *controller_);
    }
    engine::GameObject* cell(int n) const { return cell(*today_, n); }
    // Looks among the children of the given card, so cells of other cards with the same number do
    // not interfere. The result is null if the card has no such cell, and tests use that to find
    // where the sentence ends.
    static engine::GameObject* cell(const vesk_Showing_today_content_manager& card, int n) {
        return card.object().find_child(fmt::format("one_fayin_{}", n));
    }
    static std::string hanzi(const engine::GameObject* c) {
        return c->get<vesk_oneFayin_manager>()->label_hanzi->text();
    }
    static std::string pinyin(const engine::GameObject* c) {
        return c->get<vesk_oneFayin_manager>()->label_pinyin->text();
    }
    std::string hanzi(int n) const { return hanzi(cell(n)); }
    std::string pinyin(int n) const { return pinyin(cell(n)); }

    engine::GameObject* controller_ = nullptr;
    engine::GameObject* root_ = nullptr;

    vesk_Showing_today_content_manager* today_ = nullptr;
    engine::Vec3 origin_;
};

TEST_F(TodayCard, TwelveCharactersFillALineOfTenAndTwoBelow) {
    auto record = clip("hls03");
    // The line holds sentence, hidden word and pinyin between slashes. Twelve characters meet
    // twelve syllables, and "xx" is the one that falls on the blank. The outer blanks must be
    // trimmed and the double blank must not count as an empty syllable.
    record->showToday_infos =
        " 我们一起去吃饭吧今天好_ / 吃饭 / wǒ  men yì qǐ qù chī fàn ba jīn tiān hǎo xx ";
    const std::string sentence = today_->show_todayContents(record);
    EXPECT_EQ(sentence, "我们一起去吃饭吧今天好_");
    ASSERT_NE(cell(12), nullptr);
    EXPECT_EQ(cell(13), nullptr);
    // Cell 10 is the last of the first line, nine steps of 50 to the right of the first. Cell 11
    // goes back to the left edge, 75 lower.
    EXPECT_FLOAT_EQ(cell(10)->local_position().x, origin_.x + 9 * 50.0f);
    EXPECT_FLOAT_EQ(cell(10)->local_position().y, origin_.y);
    EXPECT_FLOAT_EQ(cell(11)->local_position().x, origin_.x);
    EXPECT_FLOAT_EQ(cell(11)->local_position().y, origin_.y - 75.0f);
    EXPECT_EQ(hanzi(1), "我");
    EXPECT_EQ(pinyin(2), "men") << "double blanks between syllables count once";
    EXPECT_EQ(hanzi(11), "好");
    EXPECT_EQ(hanzi(12), "") << "a blank shows no character";
    // The blank's own syllable "xx" is replaced by underscores, so the card does not give the
    // answer away.
    EXPECT_EQ(pinyin(12), "_______");
    // The template cell is hidden once the real cells stand in its place.
    EXPECT_FALSE(today_->one_fayinObj_prfeab->active_self());
    EXPECT_EQ(today_->label_meaning->text(), "\"새로 이사 온 이웃이에요\"");
    EXPECT_EQ(today_->label_vdo_length->text(), " 1:12 ");
    // Showing the sentence also starts the picture loader on the same object.
    EXPECT_TRUE(today_->object().get<vesk__OneThumb_downloadManager>()->is_operated);
}

// The sentence decides how many cells there are. Syllables are matched by position, and where they
// run out the cell still appears with an empty pinyin label.
TEST_F(TodayCard, ShortTodayLinesGiveEmptyPiecesNeverAReadPastTheEnd) {
    struct Case {
        const char* line;
        std::vector<std::string> hanzi;
        std::vector<std::string> pinyin;
    };
    const Case cases[] = {
        {"我是新来的/邻居", {"我", "是", "新", "来", "的"}, {"", "", "", "", ""}},
        {"我是新来的", {"我", "是", "新", "来", "的"}, {"", "", "", "", ""}},
        {"我是新/x/wǒ shì", {"我", "是", "新"}, {"wǒ", "shì", ""}},
        {"我是/x/wǒ", {"我", "是"}, {"wǒ", ""}},
        {"//", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        // A new card for each case, since cells left from a longer sentence would spoil the check
        // for the end below.
        vesk_Showing_today_content_manager& card = make_card();
        auto record = clip("today");
        record->showToday_infos = c.line;
        card.show_todayContents(record);
        for (std::size_t i = 0; i < c.hanzi.size(); ++i) {
            const engine::GameObject* one = cell(card, static_cast<int>(i) + 1);
            ASSERT_NE(one, nullptr) << c.line;
            EXPECT_EQ(hanzi(one), c.hanzi[i]) << c.line;
            EXPECT_EQ(pinyin(one), c.pinyin[i]) << c.line;
        }
        // One past the last expected cell must not exist. For the lines without a sentence this
        // checks cell 1.
        EXPECT_EQ(cell(card, static_cast<int>(c.hanzi.size()) + 1), nullptr) << c.line;
    }
}

// Two blanks side by side and a long syllable each stay inside their own cell: nothing runs
// into the next syllable.
TEST_F(TodayCard, EverySyllableStaysInsideItsCell) {
    auto record = clip("hls05");
    // Six characters and two blanks meet eight syllables, so the last two, kě and yǐ, belong to
    // the hidden word and must show as underscores.
    record->showToday_infos = "别放弃你一定__/可以/bié fàng qì nǐ yí dìng kě yǐ";
    EXPECT_EQ(today_->show_todayContents(record), "别放弃你一定__");
    for (int n = 1; n <= 8; ++n) {
        const widgets::Label& label = *cell(n)->get<vesk_oneFayin_manager>()->label_pinyin;
        // fayin_x_gap is the distance from one cell to the next, so a label no wider than this
        // cannot reach its neighbour's step.
        EXPECT_LE(label.layout().width, today_->fayin_x_gap)
            << "cell " << n << " \"" << label.text() << "\" is wider than its step";
    }
    EXPECT_EQ(pinyin(7), "_______");
    EXPECT_EQ(pinyin(8), "_______");
}

// A null record gives an empty sentence, makes no cell and must not start the loader either.
TEST_F(TodayCard, NoRecordFillsNothing) {
    EXPECT_EQ(today_->show_todayContents(nullptr), "");
    EXPECT_EQ(cell(1), nullptr);
    EXPECT_FALSE(today_->object().get<vesk__OneThumb_downloadManager>()->is_operated);
}

}  // namespace
