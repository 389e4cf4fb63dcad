// The text-card maker: its input checks, the row's cells and emphasis, the centring, the
// background picture and the numbered screenshots, driven through its scene.
#include <gtest/gtest.h>

#include <cmath>

#include "authoring/One_youtube_fayin_manager.h"
#include "authoring/Subfuncs_txtMaker.h"
#include "authoring/ToolScenes.h"
#include "authoring/Youtube_fayin_manager.h"
#include "authoring/Youtube_txtMaker_manager.h"
#include "authoring/scenes/ToolSceneRegistry.h"
#include "platform/base/Utf8.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/ScreenCapture.h"
#include "platform/render/OffscreenFrame.h"
#include "tests/authoring/UploaderTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/OffscreenShot.h"
#include "tests/support/PictureFixture.h"

namespace {

namespace fs = std::filesystem;
using Inputs = Subfuncs_txtMaker::Inputs;

// Eight characters, counting the full-width question mark, which takes up a cell like any other
// character.
const std::string kSentence = "你到底要不要买？";
// Eight pieces split at blanks. The question mark is a piece of its own, so the count matches the
// sentence.
const std::string kPinyin = "nǐ dào dǐ yào bu yào mǎi ?";

// An empty result means the card may be made. Each refused row breaks one rule and meets the
// others, so the message shows which check answered.
TEST(TextCardChecks, InputTable) {
    struct Case {
        const char* what;
        Inputs in;
        std::string_view refusal;
    };
    // Fifteen is the longest sentence the row takes, and its pinyin has fifteen pieces to match.
    const std::string fifteen = "一二三四五六七八九十一二三四五";
    const std::string fifteen_pinyin = "yī èr sān sì wǔ liù qī bā jiǔ shí yī èr sān sì wǔ";
    // The last field, the background, is empty throughout and is never refused for that. Seven
    // syllables fail against eight characters. Pinyin without a blank is refused even for a single
    // character. The sixteen-character row has sixteen pieces, so only its length is at fault.
    const Case cases[] = {
        {"the sample", {kSentence, "到底", kPinyin, "뜻", ""}, ""},
        {"no sentence", {"", "到底", kPinyin, "뜻", ""}, Subfuncs_txtMaker::kMissingInput},
        {"no emphasis", {kSentence, "", kPinyin, "뜻", ""}, Subfuncs_txtMaker::kMissingInput},
        {"no pinyin", {kSentence, "到底", "", "뜻", ""}, Subfuncs_txtMaker::kMissingInput},
        {"no meaning", {kSentence, "到底", kPinyin, "", ""}, Subfuncs_txtMaker::kMissingInput},
        {"7 syllables",
         {kSentence, "到底", "nǐ dào dǐ yào bu yào mǎi", "뜻", ""},
         Subfuncs_txtMaker::kPinyinMismatch},
        {"one character, no space",
         {"好", "好", "hǎo", "좋다", ""},
         Subfuncs_txtMaker::kPinyinMismatch},
        // Splitting at a blank leaves no empty piece between two blanks.
        {"double space", {"你好", "好", "nǐ  hǎo", "안녕", ""}, ""},
        {"15 characters fill the row", {fifteen, "五", fifteen_pinyin, "수", ""}, ""},
        {"16 characters",
         {fifteen + "六", "五", fifteen_pinyin + " liù", "수", ""},
         Subfuncs_txtMaker::kTooLong},
        {"emphasis not in the sentence",
         {kSentence, "不买", kPinyin, "뜻", ""},
         Subfuncs_txtMaker::kEmphasisNotInSentence},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Subfuncs_txtMaker::refusal(c.in), c.refusal) << c.what;
}

TEST(TextCardChecks, EmphasisStartsCountCharactersNotBytes) {
    // Each of these characters takes three bytes in UTF-8, so a byte search would find this
    // emphasis at 3 instead of 1.
    EXPECT_EQ(Subfuncs_txtMaker::emphasis_start(kSentence, "到底"), 1);
    EXPECT_EQ(Subfuncs_txtMaker::emphasis_start(kSentence, "买？"), 6);
    EXPECT_EQ(Subfuncs_txtMaker::emphasis_start(kSentence, "你"), 0);
    EXPECT_EQ(Subfuncs_txtMaker::emphasis_start(kSentence, "不买"), -1);
    // A plain string search finds empty text at position 0. Here empty emphasis counts as not
    // found.
    EXPECT_EQ(Subfuncs_txtMaker::emphasis_start(kSentence, ""), -1);
}

TEST(TextCardChecks, CentringAveragesTheDistanceToTheCentre) {
    // The cells' mean x is 46 and the centre is 600, so the row has to move by 554.
    EXPECT_FLOAT_EQ(Subfuncs_txtMaker::centre_x({0, 46, 92}, 3), 554.0f);
    // Only the first count positions enter the mean. With a count of 1 that is the cell at 0, and
    // the three cells after it are ignored.
    EXPECT_FLOAT_EQ(Subfuncs_txtMaker::centre_x({0, 46, 92, 138}, 1), 600.0f);
    EXPECT_FLOAT_EQ(Subfuncs_txtMaker::centre_x({100, 200}, 2), 450.0f);
    // No cells gives 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(Subfuncs_txtMaker::centre_x({}, 0), 0.0f);
}

class TextCardMakerTest : public uploadtest::UploaderTest {
  protected:
    TextCardMakerTest() {
        // The scene can be loaded by name only after it has been registered with this engine.
        authoring_scenes::register_tool_scenes(engine_);
        engine_.load_scene(std::string(ToolScenes::kTextCardMaker));
        testkit::frames(engine_, 2);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = engine::resolve_object_path(engine_, path);
        // Throwing names the wrong path in the test's failure, where a null reference would crash
        // it.
        if (found == nullptr) throw std::runtime_error("no object " + path);
        return *found;
    }
    Youtube_txtMaker_manager& manager() {
        return *object("0_SceneManager").get<Youtube_txtMaker_manager>();
    }
    Youtube_fayin_manager& row() { return *manager().utube_fayinManager; }
    ::testing::AssertionResult make(const Inputs& in) {
        // A finished card hides the inputs, and X brings them back. When they are still up, as
        // after a refusal, the key is not pressed. This lets one test make several cards in a row.
        if (!manager().input_objs->active_self())
            if (auto back = testkit::drive(engine_, "key X\nframes 1\n"); !back) return back;
        // All fields are typed before the tap, so nothing is left over from an earlier card. The
        // quotes leave an argument for the background even when it is empty, which clears a name
        // typed before.
        const std::string script =
            "type input_chinese " + in.sentence + "\ntype input_chinese_emphasize " + in.emphasis +
            "\ntype input_pinyin " + in.pinyin + "\ntype input_yisi " + in.meaning +
            "\ntype input_bg_path \"" + in.background + "\"\ntap onClick_go\nframes 1\n";
        return testkit::drive(engine_, script);
    }
    static bool is_emphasised(const widgets::Label& label) {
        return label.color() == Subfuncs_txtMaker::kEmphasisColor;
    }
    // Screenshots need a writer before they can produce a file. This one renders the engine's
    // current frame offscreen, so no window is needed. A test that leaves it out sees the failing
    // case.
    void use_offscreen_capture() {
        engine_.local<engine::ScreenCapture>().set_writer(
            [this](const fs::path& file) { render::write_offscreen_png(engine_, file); });
    }

    engine::Engine engine_{config()};
};

// Makes two cards in the same scene, a long one and then a shorter one, to show that cells are
// reused and reset rather than added.
TEST_F(TextCardMakerTest, ACardFillsOneCellPerCharacterAndColoursOnlyItsEmphasis) {
    ASSERT_TRUE(make({kSentence, "到底", kPinyin, "도대체 얼마나 산거야?", ""}));
    EXPECT_FALSE(manager().input_objs->active_in_hierarchy());
    EXPECT_TRUE(manager().sentence_objs->active_in_hierarchy());
    EXPECT_FALSE(manager().label_error->object().active_self());
    EXPECT_EQ(manager().label_meaning->text(), "도대체 얼마나 산거야?");
    const std::vector<std::string> pinyin{"nǐ", "dào", "dǐ", "yào", "bu", "yào", "mǎi", "?"};
    // Goes through the unused cells as well, because those past the sentence have to be switched
    // off.
    for (int i = 0; i < Youtube_fayin_manager::kCellCount; ++i) {
        One_youtube_fayin_manager* cell = row().cell_component(i);
        ASSERT_NE(cell, nullptr) << i;
        // Cells are indexed from 0 but their objects are named from 1, so cell 0 is item1.
        EXPECT_EQ(cell->object().name(), "item" + std::to_string(i + 1));
        EXPECT_EQ(cell->object().active_self(), i < 8) << i;
        if (i >= 8) continue;
        EXPECT_EQ(cell->label_fayin->text(), pinyin[i]);
        EXPECT_FLOAT_EQ(cell->label_fayin->object().local_position().y,
                        Subfuncs_txtMaker::kPinyinY);
        // Cells 2 and 3 (from 1) hold "到底".
        EXPECT_EQ(is_emphasised(*cell->label_hanzi), i == 1 || i == 2) << i;
        EXPECT_EQ(is_emphasised(*cell->label_fayin), i == 1 || i == 2) << i;
    }
    EXPECT_EQ(row().cell_component(1)->label_hanzi->text(), "到");

    // A second card after X: its own emphasis only, and no cell left over from the first.
    ASSERT_TRUE(make({"我不要", "不要", "wǒ bú yào", "필요 없어", ""}));
    // "不要" starts at character 1 and runs to the end, so cells 1 and 2 are coloured and cell 0 is
    // not. Cells 3 to 7, which the first card used, are off again.
    for (int i = 0; i < Youtube_fayin_manager::kCellCount; ++i) {
        One_youtube_fayin_manager* cell = row().cell_component(i);
        EXPECT_EQ(cell->object().active_self(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(is_emphasised(*cell->label_hanzi), i >= 1) << i;
        }
    }
}

// Lengths of two, eight and fifteen cover a short row, an even middle one and the longest one
// allowed.
TEST_F(TextCardMakerTest, TheRowIsCentredOnTheScreenForEveryLength) {
    for (const auto& [sentence, pinyin] :
         {std::pair{std::string("你好"), std::string("nǐ hǎo")}, std::pair{kSentence, kPinyin},
          std::pair{std::string("一二三四五六七八九十一二三四五"),
                    std::string("yī èr sān sì wǔ liù qī bā jiǔ shí yī èr sān sì wǔ")}}) {
        // The first character serves as the emphasis because it is sure to occur in the sentence.
        ASSERT_TRUE(
            make({sentence, std::string(base::utf8_characters(sentence)[0]), pinyin, "뜻", ""}));
        // A refused card would leave the cells where the last one put them, so the test stops here
        // and prints the refusal.
        ASSERT_TRUE(manager().sentence_objs->active_self()) << manager().label_error->text();
        const int count = static_cast<int>(base::utf8_length(sentence));
        float sum = 0;
        // Only the cells in use are averaged. World x 0 is the middle of the screen, so their mean
        // has to be 0 whatever the length.
        for (int i = 0; i < count; ++i)
            sum += row().cell(i)->world_position().x;
        EXPECT_NEAR(sum / count, 0.0f, 0.01f) << sentence;
    }
}

TEST_F(TextCardMakerTest, ARefusalStaysOnTheInputsWithItsMessage) {
    const struct {
        Inputs in;
        std::string_view message;
    } cases[] = {
        {{kSentence, "到底", "nǐ dào dǐ yào bu yào mǎi", "뜻", ""},
         Subfuncs_txtMaker::kPinyinMismatch},
        {{kSentence + kSentence, "到底", kPinyin + " " + kPinyin, "뜻", ""},
         Subfuncs_txtMaker::kTooLong},
        {{kSentence, "不买", kPinyin, "뜻", ""}, Subfuncs_txtMaker::kEmphasisNotInSentence},
        {{kSentence, "到底", kPinyin, "뜻", "none.png"}, Subfuncs_txtMaker::kNoSuchFile},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(make(c.in));
        EXPECT_TRUE(manager().input_objs->active_in_hierarchy()) << c.message;
        EXPECT_FALSE(manager().sentence_objs->active_self()) << c.message;
        EXPECT_TRUE(manager().label_error->object().active_in_hierarchy()) << c.message;
        // The label puts a fixed prefix before the same message that the input check returns.
        EXPECT_EQ(manager().label_error->text(), "ERROR!!: " + std::string(c.message));
    }
}

TEST_F(TextCardMakerTest, TheBackgroundPictureShowsAtItsOwnSize) {
    const fs::path folder = folders().background_folder();
    // The file has to exist before the card is made, since a missing one is refused. The field
    // takes just the name, which is looked up in the background folder.
    testkit::write_all(folder / "bg.png", testkit::png_bytes({200, 40, 40}, 64, 36));
    ASSERT_TRUE(make({kSentence, "到底", kPinyin, "뜻", "bg.png"}));
    widgets::Texture& picture = *manager().bg_tex;
    EXPECT_TRUE(picture.object().active_in_hierarchy());
    ASSERT_NE(picture.image(), nullptr);
    EXPECT_FALSE(picture.shows_placeholder());
    // The widget takes on the picture's 64 by 36 pixels instead of keeping a size of its own.
    EXPECT_EQ(picture.width(), 64);
    EXPECT_EQ(picture.height(), 36);
    // No name: the card shows without a picture.
    ASSERT_TRUE(make({kSentence, "到底", kPinyin, "뜻", ""}));
    // The earlier picture is not left behind: its object is switched off, while the rest of the
    // card shows.
    EXPECT_FALSE(picture.object().active_self());
}

TEST_F(TextCardMakerTest, ScreenshotsAreNumberedOneTwoThreeAndOnlyAWrittenOneCounts) {
    ASSERT_TRUE(make({kSentence, "到底", kPinyin, "뜻", ""}));
    const fs::path folder = folders().screenshot_folder();
    // Without a capture nothing is written and the counter stays.
    ASSERT_TRUE(testkit::drive(engine_, "key M\nframes 1\n"));
    // The stored number is the one the next screenshot will get. It reads 1 here, which is also
    // the default for a key not yet written.
    EXPECT_EQ(engine_.prefs().get_int(Subfuncs_txtMaker::kIndexKey, 1), 1);
    EXPECT_TRUE(manager().label_error->object().active_in_hierarchy());
    EXPECT_FALSE(fs::exists(folder / "img_1.png"));

    use_offscreen_capture();
    // Each press gets a frame of its own, so the three screenshots are taken one after another and
    // numbered in turn.
    ASSERT_TRUE(testkit::drive(engine_, "key M\nframes 1\nkey M\nframes 1\nkey M\nframes 1\n"));
    for (int n = 1; n <= 3; ++n) {
        const fs::path file = folder / ("img_" + std::to_string(n) + ".png");
        ASSERT_TRUE(fs::exists(file)) << file;
        widgets::DecodeResult decoded = widgets::decode_image_file(file);
        ASSERT_NE(decoded.image, nullptr) << decoded.error;
        // The file is decoded and measured against the screen, so an empty or broken file would
        // not pass.
        EXPECT_EQ(decoded.image->width, engine_.screen().width());
    }
    EXPECT_FALSE(fs::exists(folder / "img_4.png"));
    // After img_1 to img_3 the counter points to 4, a number with no file yet.
    EXPECT_EQ(engine_.prefs().get_int(Subfuncs_txtMaker::kIndexKey, 1), 4);
}

TEST_F(TextCardMakerTest, KeysWaitWhileAFieldIsTypedInto) {
    // The writer is installed first so that the missing file can only come from the selected
    // field. Without a writer there would be no file either way.
    use_offscreen_capture();
    manager().input_pinyin->set_selected(true);
    ASSERT_TRUE(testkit::drive(engine_, "key M\nframes 1\n"));
    EXPECT_FALSE(fs::exists(folders().screenshot_folder() / "img_1.png"));
    EXPECT_EQ(engine_.prefs().get_int(Subfuncs_txtMaker::kIndexKey, 1), 1);
}

TEST_F(TextCardMakerTest, CharacterLabelsGoBackToTheirLine) {
    ASSERT_TRUE(make({kSentence, "到底", kPinyin, "뜻", ""}));
    engine::GameObject& hanzi = row().cell_component(4)->label_hanzi->object();
    // Moves the label on both axes. One frame later y is back on the line and x is unchanged, so
    // only the height is held.
    hanzi.set_local_position({3.0f, 50.0f, 0.0f});
    testkit::frames(engine_, 1);
    EXPECT_FLOAT_EQ(hanzi.local_position().y, Youtube_fayin_manager::kHanziY);
    EXPECT_FLOAT_EQ(hanzi.local_position().x, 3.0f);
}

TEST_F(TextCardMakerTest, TheTestButtonMakesTheSampleCardAndBackLeavesForTheHub) {
    // The button fills in its own sample and makes the card, so nothing is typed first.
    ASSERT_TRUE(testkit::drive(engine_, "tap IEnum_onClick_go_auto\nframes 2\n"));
    EXPECT_TRUE(manager().sentence_objs->active_in_hierarchy());
    EXPECT_EQ(manager().label_meaning->text(), Youtube_txtMaker_manager::kAutoMeaning);
    EXPECT_TRUE(is_emphasised(*row().cell_component(2)->label_fayin));
    // X returns from the card to the inputs within the scene. Escape, pressed from there, leaves
    // for the hub.
    ASSERT_TRUE(testkit::drive(engine_, "key X\nframes 1\nexpect active input_chinese\n"));
    EXPECT_TRUE(testkit::drive(engine_, "key Escape\nframes 2\nexpect scene main_support\n"));
}

}  // namespace
