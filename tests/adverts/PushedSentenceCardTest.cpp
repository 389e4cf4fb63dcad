// The pushed sentence from the notification to the card: the payload table (sections, kinds,
// escapes, the last of two), the card's cells and red word, its label, the go button's texts by
// difficulty and language, the package size text, and the Back key closing the card alone.
// The scenes behind the card are stand-ins that note the Back presses they get.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "adverts/My_pushNoti_detailFuncs.h"
#include "adverts/Sentence_obj_manager.h"
#include "adverts/Show_sentenceManager.h"
#include "adverts/scenes/SentenceCard.h"
#include "core/DownLoadManager.h"
#include "core/Pelto_Statics.h"
#include "core/scenes/PushNotiObject.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Input.h"
#include "platform/push/PushClient.h"
#include "platform/widgets/Label.h"
#include "tests/core/PopupTestSupport.h"

namespace {

using Payload = My_pushNoti_detailFuncs::Payload;

// Runs read_payload on its own, with no engine or card. An unusable row still fills in section,
// vesk and red, but only to complete the struct: the loop leaves such a row before comparing them.
TEST(PushPayload, TheTableOfKeys) {
    // The two bodies carry no braces, so a row can append "7" or "8" and close the object itself.
    // Both hold the six keys a usable payload needs; the unusable rows further down leave one out,
    // give it a wrong type or name an unknown kind.
    const std::string clip =
        R"("1":"wenzhang_vesk","2":"我觉得","3":"wǒ","4":"뜻","5":"clip_a","6":"2")";
    const std::string advert = R"("1":"wenzhang","2":"s","3":"p","4":"m","5":"ad_a","6":"1")";
    const struct {
        std::string text;
        bool usable;
        int section;
        bool vesk;
        std::string red;
    } cases[] = {
        {"{" + clip + R"(,"8":"觉得"})", true, 1, true, "觉得"},  // no "7": section 1
        {"{" + advert + R"(,"7":"4"})", true, 4, false, ""},
        {"{" + advert + R"(,"7":"0"})", true, 1, false, ""},
        {"{" + advert + R"(,"7":"-3"})", true, 1, false, ""},
        {"{" + advert + R"(,"7":"four"})", true, 1, false, ""},
        {"{" + advert + R"(,"7":"4x"})", true, 1, false, ""},
        // The study keeps a section past the last to the last.
        {"{" + advert + R"(,"7":"99999999999999"})", true, std::numeric_limits<int>::max(), false,
         ""},
        {"{" + advert + R"(,"7":12})", true, 12, false, ""},
        {"{" + clip + R"(,"8":7})", true, 1, true, ""},  // a bad "8": no red word
        {R"({"1":"notice","2":"s","3":"p","4":"m","5":"k","6":"1"})", false, 0, false, ""},
        {R"({"2":"s","3":"p","4":"m","5":"k","6":"1"})", false, 0, false, ""},
        {R"({"1":"wenzhang","2":"s","3":"p","4":"m","5":"k"})", false, 0, false, ""},
        {R"({"1":"wenzhang","2":"s","3":"p","4":3,"5":"k","6":"1"})", false, 0, false, ""},
        {"not json", false, 0, false, ""},
        {"[1]", false, 0, false, ""},
    };
    // A mismatch in the ASSERT ends the whole test, so past it the payload is present exactly when
    // the row says it is usable, and the dereferences after the continue are sound.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Payload> payload = My_pushNoti_detailFuncs::read_payload(c.text);
        ASSERT_EQ(payload.has_value(), c.usable);
        if (!payload) continue;
        EXPECT_EQ(payload->section, c.section);
        EXPECT_EQ(payload->is_vesk, c.vesk);
        EXPECT_EQ(payload->red_word, c.red);
    }
    const auto escaped = My_pushNoti_detailFuncs::read_payload(
        R"({"1":"wenzhang","2":"\u6211\u89c9\u5f97","3":"p","4":"\uadf8\ub97c","5":"k","6":"1"})");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->sentence, "我觉得");
    EXPECT_EQ(escaped->meaning, "그를");
}

// Both functions are called without a card. Difficulties "1" to "3" add as many stars; "4" and an
// empty string drop the whole star part, separator included; the English text shows no stars even
// for "3".
TEST(PushCardTexts, GoButtonBySizeDifficultyAndLanguage) {
    const struct {
        const char* difficulty;
        bool english;
        const char* text;
    } buttons[] = {{"1", false, "학습하러 가기  |  난이도 ★"},
                   {"2", false, "학습하러 가기  |  난이도 ★★"},
                   {"3", false, "학습하러 가기  |  난이도 ★★★"},
                   {"4", false, "학습하러 가기"},
                   {"", false, "학습하러 가기"},
                   {"3", true, "Go to study"}};
    for (const auto& b : buttons)
        EXPECT_EQ(Show_sentenceManager::go_button_text(b.difficulty, b.english), b.text)
            << b.difficulty << " " << b.english;
    // A negative size means unknown and gives no text. Below 10 the size is rounded to one
    // decimal, 3.456 to "3.5", but never shown as zero: 0.0004 becomes "0.1". From 10 on the
    // decimals are cut off, not rounded, so 12.7 reads "12".
    const struct {
        double mb;
        const char* text;
    } sizes[] = {{-1, ""},      {0.0004, "0.1"}, {0.38, "0.4"}, {3.456, "3.5"},
                 {9.94, "9.9"}, {10.0, "10"},    {12.7, "12"}};
    for (const auto& s : sizes)
        EXPECT_EQ(Sentence_obj_manager::size_text(s.mb), s.text) << s.mb;
}

// Takes the Back key after the card had its turn, as a scene's controller does.
class BackCounter : public engine::Component {
  public:
    static inline int backs = 0;

  protected:
    // Taking the key consumes it, so this counts only presses that nobody took earlier in the
    // frame. A card that closes on Back without consuming the press would show up here as a count.
    void on_frame() override {
        if (engine().input().take_back_key()) ++backs;
    }
};

// Each test starts in SELECTOR with the notification object in place and no card. A payload handed
// to open() then moves the engine to the list scene of its kind, 0_Main_vesk for a clip or 1_List
// for an advert, and puts the card under the notification object's camera.
class PushedCardTest : public popuptest::PopupTest {
  protected:
    PushedCardTest() {
        // The maker captures the name by value because the engine calls it long after this loop
        // has moved on. Keeping a bare pointer is enough, as the names are string literals.
        for (const char* scene : {"SELECTOR", "0_Main_vesk", "1_List", "2_Study"})
            engine_.register_scene(scene, [scene](engine::Engine& e) {
                e.create_object("scene_controller").add<BackCounter>();
                // No makers' server: every package download fails at once.
                if (std::string(scene) == "1_List")
                    e.create_object(DownLoadManager::kObjectName).add<DownLoadManager>();
            });
        // The counter is static, so it would otherwise still hold the presses of an earlier test
        // in the same process.
        BackCounter::backs = 0;
        sentence_card::install(engine_);
        engine_.load_scene("SELECTOR");
        frames(1);
        // The name matters: the paths the tests give to at() begin with im_PushNoti_obj. The
        // object outlives the scene loads a notification causes, so noti_ can still be used after
        // them.
        noti_ = &engine_.instantiate(entry_templates::push_noti_object());
        noti_->set_name("im_PushNoti_obj");
        frames(2);
    }
    // The client only holds the text; nothing happens until frames run. The three frames cover
    // picking it up, changing the scene and building the card.
    void open(const std::string& text) {
        engine_.local<push::PushClient>().hold_opened(text);
        frames(3);
    }
    // Looked up anew on each call, because a new notification replaces the card and a kept pointer
    // would go stale. Null means that no card is open, which several tests check for.
    engine::GameObject* card() { return engine_.find("sentence_obj"); }
    // The object at a path of names ("a/b/c"), the first found anywhere among active objects.
    engine::GameObject* at(const std::string& path) {
        // Only the first name is searched for in the whole engine; the rest are looked up as
        // children, which also finds inactive ones, and the tests rely on that to check hidden
        // panels.
        engine::GameObject* object = nullptr;
        std::size_t from = 0;
        while (from <= path.size()) {
            // Without a further slash, find gives npos and min turns it into the path's end. For
            // "a/b" the names are [0,1) and [2,3); then from becomes 4, past the size of 3, and
            // the loop ends.
            const std::size_t slash = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, slash - from);
            object = object ? object->find_child(name) : engine_.find(name);
            if (object == nullptr) return nullptr;
            from = slash + 1;
        }
        return object;
    }
    std::string text(const std::string& path) {
        engine::GameObject* object = at(path);
        auto* label = object ? object->get<widgets::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // The shown cells' texts, and which of them are red.
    std::pair<std::string, std::string> cells() {
        // Needs an open card, which the caller asserts first. The texts are joined in cell order.
        // A cell that is neither red nor the plain colour fails here, with EXPECT because ASSERT
        // can't be used in a function that returns a value.
        std::string shown, red;
        auto* manager = card()->get<Sentence_obj_manager>();
        for (const engine::ObjectRef& cell : manager->hanzis_manager->hanzis) {
            if (!cell->active_self()) continue;
            auto* label = cell->get<widgets::Label>();
            shown += label->text();
            if (label->color() == Sentence_obj_manager::kRedWordColor)
                red += label->text();
            else
                EXPECT_EQ(label->color(), Sentence_obj_manager::kCellColor);
        }
        return {shown, red};
    }

    engine::GameObject* noti_ = nullptr;
};

// Has no "7", so the section falls back to 1. The texts go in unescaped: a quote or backslash in
// them would break the JSON.
std::string clip_payload(const std::string& sentence, const std::string& red) {
    return R"({"1":"wenzhang_vesk","2":")" + sentence +
           R"(","3":"pinyin","4":"meaning","5":"clip_a","6":"3","8":")" + red + R"("})";
}

// The limit for cells is 14 characters, counted as characters and not bytes: 14 Chinese ones are
// 42 bytes in UTF-8. In the 14-character row 三四 occurs twice, yet only one occurrence is expected
// in red.
TEST_F(PushedCardTest, AClipCardShowsShortSentencesInCellsWithTheRedWordAndLongOnesInTheLabel) {
    const struct {
        std::string sentence, red, cells, red_cells;
        bool in_label;
    } cases[] = {
        {"我觉得不要小看他", "小看", "我觉得不要小看他", "小看", false},
        {"我觉得不要小看他", "喜欢", "我觉得不要小看他", "", false},  // every cell grey
        {"一二三四五六七八九十一二三四", "三四", "一二三四五六七八九十一二三四", "三四", false},
        {"一二三四五六七八九十一二三四五", "三四", "", "", true},  // 15 characters
        {"我觉得不要小看他", "", "", "", true},                    // no red word
    };
    // The cases share one engine, so each card opens over the one before it and must not keep its
    // cells, colours or label state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence + " / " + c.red);
        open(clip_payload(c.sentence, c.red));
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(engine_.active_scene_name(), "0_Main_vesk");
        const auto [shown, red] = cells();
        EXPECT_EQ(shown, c.cells);
        EXPECT_EQ(red, c.red_cells);
        engine::GameObject* label = card()->find_child("label_vidad");
        EXPECT_EQ(label->active_self(), c.in_label);
        if (c.in_label) {
            EXPECT_EQ(label->get<widgets::Label>()->text(), c.sentence);
        }
        EXPECT_EQ(text("sentence_obj/label_pinyin"), "pinyin");
        EXPECT_EQ(text("sentence_obj/buttons/onClick_go/Label_go"), "학습하러 가기  |  난이도 ★★★");
        EXPECT_EQ(vesk_Statics::target_section_from_pushNoti, 1);
    }
    // Counted among the children because a lookup by name returns just the first match and would
    // miss a leftover card.
    int cards = 0;
    for (engine::GameObject* child : at("im_PushNoti_obj/ui_camera")->children())
        cards += child->name() == "sentence_obj";
    EXPECT_EQ(cards, 1) << "a new notification replaces the card";
}

TEST_F(PushedCardTest, OfTwoNotificationsBeforeAFrameTheSecondCountsAndOthersAreIgnored) {
    // No frame runs between the two calls, so the second text takes the place of the first. Had
    // the first been used, the section would be 1, as it has no "7".
    auto& client = engine_.local<push::PushClient>();
    client.hold_opened(R"({"1":"wenzhang","2":"first","3":"p","4":"m","5":"ad_a","6":"1"})");
    client.hold_opened(
        R"({"1":"wenzhang","2":"\u6211\u89c9\u5f97","3":"p","4":"m","5":"ad_b","6":"1","7":"4"})");
    frames(3);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(text("sentence_obj/label_vidad"), "我觉得");
    EXPECT_EQ(card()->get<Sentence_obj_manager>()->target_content_name, "ad_b");
    EXPECT_EQ(engine_.active_scene_name(), "1_List");
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, 4);

    open(R"({"1":"notice","2":"s","3":"p","4":"m","5":"k","6":"1"})");
    open("{}");  // no additional data
    EXPECT_EQ(card()->get<Sentence_obj_manager>()->target_content_name, "ad_b")
        << "an ignored notification changes nothing";
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, 4);
}

// The key is held down for one frame and then released, so the later press counts as a new one.
// The card must consume the first press; with the card gone, the second reaches the scene's
// counter.
TEST_F(PushedCardTest, OneBackClosesTheCardOnlyAndClearsTheNotifiedSection) {
    open(R"({"1":"wenzhang","2":"s","3":"p","4":"m","5":"ad_a","6":"2","7":"3"})");
    ASSERT_NE(card(), nullptr);
    ASSERT_EQ(Pelto_Statics::target_section_from_pushNoti, 3);
    engine_.input().inject_key_down(engine::Input::kBackKey);
    frames(1);
    engine_.input().inject_key_up(engine::Input::kBackKey);
    frames(2);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(BackCounter::backs, 0) << "the scene saw the press that closed the card";
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1);
    EXPECT_EQ(engine_.active_scene_name(), "1_List");
    engine_.input().inject_key_down(engine::Input::kBackKey);
    frames(1);
    EXPECT_EQ(BackCounter::backs, 1) << "the next press goes to the scene";

    // A clip card closed by its button clears the clip section too.
    open(clip_payload("我觉得", "觉得").replace(0, 1, R"({"7":"2",)"));
    ASSERT_NE(card(), nullptr);
    // The replaced opening brace put "7":"2" at the front of the payload. Closing a card resets
    // the two sections to different values: the advert one to -1, the clip one to 0.
    EXPECT_EQ(vesk_Statics::target_section_from_pushNoti, 2);
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, -1) << "no advert section from a clip";
    card()->send_message("onClick_buttonX");
    frames(1);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(vesk_Statics::target_section_from_pushNoti, 0);
}

TEST_F(PushedCardTest, AFailedDownloadSaysSoAndTheCardStaysForAnotherTry) {
    open(R"({"1":"wenzhang","2":"s","3":"p","4":"m","5":"ad_absent","6":"2","7":"3"})");
    ASSERT_NE(card(), nullptr);
    card()->send_message("onClick_go");
    frames(1);
    engine::GameObject* question = at("im_PushNoti_obj/ui_camera/twoBtn_popup_so/root");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->active_self());
    EXPECT_EQ(text("im_PushNoti_obj/ui_camera/twoBtn_popup_so/root/obj_to_show/labelMSG"),
              Sentence_obj_manager::kAskDownload)
        << "no size is known, so none is shown";

    // Back closes the question, not the card.
    engine_.input().inject_key_down(engine::Input::kBackKey);
    frames(1);
    engine_.input().inject_key_up(engine::Input::kBackKey);
    EXPECT_FALSE(question->active_self());
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(BackCounter::backs, 0);

    // Two rounds show that a failure leaves nothing behind that blocks the next try. The download
    // is started by message, standing in for the answer to the question.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        card()->send_message("onClick_go");
        frames(1);
        card()->send_message("IEnum_download_contents");
        ASSERT_TRUE(testkit::frames_until(
            engine_, [&] { return at("im_PushNoti_obj/ui_camera/oneBtn_popup_so") != nullptr; },
            120));
        EXPECT_FALSE(at("im_PushNoti_obj/ui_camera/download_popup_/root")->active_self());
        EXPECT_EQ(engine_.active_scene_name(), "1_List");
        ASSERT_NE(card(), nullptr);
        // The message popup has to go before the next round, or the wait above would find the old
        // one at once and prove nothing.
        card()->send_message("destroy_onePopup");
        frames(1);
        EXPECT_EQ(at("im_PushNoti_obj/ui_camera/oneBtn_popup_so"), nullptr);
    }
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, 3) << "kept for the next try";
    EXPECT_FALSE(Pelto_Statics::is_come_from_pushSentence);
}

TEST_F(PushedCardTest, TheTestPanelShowsOnlyInTestModeAndItsCardsAreTheFixedOnes) {
    ASSERT_NE(at("im_PushNoti_obj/testUI_pushNoti"), nullptr);
    EXPECT_FALSE(at("im_PushNoti_obj/testUI_pushNoti")->active_self()) << "not in test mode";
    // Called directly, so the panel may stay hidden. The fixed sentence has 16 characters, 7 + 7
    // and two dots, which is past the limit for cells.
    noti_->get<Show_sentenceManager>()->show_test_vesk();
    frames(2);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->get<Sentence_obj_manager>()->target_content_name, "xiaomeihao(17)");
    EXPECT_TRUE(card()->find_child("label_vidad")->active_self()) << "15 or more characters";
    EXPECT_EQ(text("sentence_obj/label_vidad"), "我觉得不要小看我觉得不要小看..");
    EXPECT_EQ(vesk_Statics::target_section_from_pushNoti, 3);
    noti_->get<Show_sentenceManager>()->show_test_advert();
    frames(2);
    EXPECT_EQ(card()->get<Sentence_obj_manager>()->target_content_name, "shudian");
    EXPECT_EQ(Pelto_Statics::target_section_from_pushNoti, 5);

    // Set before a second object is made, as the fixture's own one already started with the flag
    // off. The panel is looked up from the new object, since a search by path could reach the
    // first.
    vesk_Statics::is_test_pushNoti = true;
    engine::GameObject& tested = engine_.instantiate(entry_templates::push_noti_object());
    frames(1);
    EXPECT_TRUE(tested.find_child("testUI_pushNoti")->active_self()) << "shown in test mode";
}

}  // namespace
