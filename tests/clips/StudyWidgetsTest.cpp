// The study screen's captions, tabs and widgets in the scene "2_Study_vesk" built headless: the
// caption modes, the tab cycle with the explanation tab coming and going, the pronunciation
// grid and its blanks, the panel refresh on a section change, swipes, the meaning button's
// colour, the controls' touch colours per platform, the one-time swipe guide and the makers'
// copy buttons. The section shown is chosen through the player controller (a section it
// repeats), with no video playing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clips/Drag_guide_obj_manager.h"
#include "clips/Subtitle_processing.h"
#include "clips/Yisi_on_Fayin_manager.h"
#include "clips/vesk_oneFayin_manager.h"
#include "clips/vesk_study_tweenColor_manager.h"
#include "core/PronunciationGrid.h"
#include "platform/base/Utf8.h"
#include "platform/services/Clipboard.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "tests/clips/StudySceneTestSupport.h"

namespace {

using namespace studytest;
using STATE = vesk_Content_UI_updator::CONTENT_STATE;
using CC = vesk_Content_UI_updator::CC_MODE;

// One character but three bytes in UTF-8, so blanks must be counted by character, not by byte.
constexpr const char* kBlank = "＿";

// A section of the given sentence with one cell per character (the pinyin "p1", "p2", ...), its
// blanked form as the study file gives it (none when absent) and the panels' texts.
Section_DBs lesson(const std::string& vidad, std::optional<std::string> blanked,
                   const std::string& explanation = "설명") {
    Section_DBs s;
    s.timeA = 1;
    s.timeB = 3;
    s.vidad = vidad;
    s.vidad_with_blank = blanked;
    // The fully blanked form is derived from the half-blanked one. Without the latter both fields
    // stay unset, and the display has to blank the sentence itself.
    if (blanked) s.vidad_with_all_blank = Subtitle_processing::sentence_to_all_blank(*blanked);
    s.shuoming1 = "1. 词 [cí]: 단어 of " + vidad;
    s.shuoming2 = "뜻 of " + vidad;
    s.shuoming3 = explanation;
    std::size_t k = 0;
    // utf8_next moves pos past one character, which is why the loop header advances only k. The
    // bytes from start to pos are that character: "好。" fills two cells, with "p1" and "p2", so
    // punctuation takes a cell too. Characters beyond the array's size are dropped.
    for (std::size_t pos = 0; pos < vidad.size() && k < s.hanzis.size(); ++k) {
        const std::size_t start = pos;
        base::utf8_next(vidad, pos);
        s.hanzis[k] = vidad.substr(start, pos - start);
        s.pinyins[k] = "p" + std::to_string(k + 1);
    }
    return s;
}

// Twelve characters, two of them blanked (cells 7 and 8).
const std::string kTwelve = "傻孩子，妈妈从来不怪你。";
// It must have as many characters as kTwelve, because a cell is coloured by the character at the
// same position here.
const std::string kTwelveBlanked = "傻孩子，妈妈＿＿不怪你。";

::testing::AssertionResult color_is(widgets::Color seen, widgets::Color32 expected) {
    // Channels are compared as fractions of 1 with a tolerance of one and a half 8-bit steps, to
    // absorb rounding: for an expected 100, 99 and 101 pass and 102 fails. Alpha counts as well.
    const widgets::Color e = expected.to_color();
    const float tolerance = 1.5f / 255.0f;
    if (std::abs(seen.r - e.r) <= tolerance && std::abs(seen.g - e.g) <= tolerance &&
        std::abs(seen.b - e.b) <= tolerance && std::abs(seen.a - e.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << seen.r * 255 << ", " << seen.g * 255 << ", " << seen.b * 255 << ", "
           << seen.a * 255 << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

class StudyWidgets : public StudySceneTest {
  protected:
    StudyWidgets() { vesk_Statics::is_admin_mode_UI = true; }  // no automatic first repeat

    // The scene comes first, since cm() dereferences an object that exists only once the scene is
    // built. No video is opened, so the section shown depends on what show() sets.
    void open_with(const Sections& sections) {
        open_scene();
        cm().sectionDBs = std::make_shared<const Sections>(sections);
    }
    // The display shows section k (as while the controller repeats it) once the loop has run
    // and any panel refresh has ended.
    void show(int k) {
        // Mode and index are both set before any frame runs, so the display never sees the new
        // index under the old mode.
        cm().movie_repeat_state = REPEAT::REPEAT_SECTION;
        cm().repeat_section_index = k;
        frames(8);
    }
    vesk_StudyUIs& uis() { return *updator().studyUIs; }
    // k counts from 0 while the objects' names count from 1: cell(11) is "fayin12".
    vesk_oneFayin_manager& cell(int k) {
        return *uis().fayins[static_cast<std::size_t>(k)]->get<vesk_oneFayin_manager>();
    }
    std::string caption() { return cm().label_subtitle->text(); }
    float overlay_x() { return updator().yisi_on_screen_objs->local_position().x; }
    // Works only for a tab that has a child "Label" carrying a label widget; neither lookup is
    // checked for null.
    widgets::Label& tab_caption(const engine::ObjectRef& tab) {
        return *tab->find_child("Label")->get<widgets::Label>();
    }
};

// ---- captions -------------------------------------------------------------------------------

TEST_F(StudyWidgets, CaptionModesWithAndWithoutTheBlankedSentence) {
    // Punctuation survives the blanking: ten of the twelve characters become blanks, while the
    // comma and the full stop stay.
    const std::string all_blank = "＿＿＿，＿＿＿＿＿＿＿。";
    open_with({lesson(kTwelve, kTwelveBlanked), lesson(kTwelve, std::nullopt)});
    struct Case {
        int section;
        CC mode;
        std::string expected;
    };
    const Case cases[] = {
        {0, CC::CC_ALL, kTwelve},
        {0, CC::CC_HALF, kTwelveBlanked},
        {0, CC::CC_OFF, all_blank},
        // Without "vidad_blank": the half caption is the sentence, the caption off blanks it.
        {1, CC::CC_ALL, kTwelve},
        {1, CC::CC_HALF, kTwelve},
        {1, CC::CC_OFF, all_blank},
    };
    // Neighbouring cases often share a section and differ only in mode, so the caption has to
    // follow a mode change even when the section index stays the same.
    for (const Case& c : cases) {
        updator().cc_mode = c.mode;
        show(c.section);
        EXPECT_EQ(caption(), c.expected) << "section " << c.section << " mode " << int(c.mode);
    }
}

TEST_F(StudyWidgets, TheCaptionButtonCyclesAndALoadStartsAgainAtTheHalfCaption) {
    open_with({lesson(kTwelve, kTwelveBlanked)});
    show(0);
    EXPECT_EQ(updator().cc_mode, CC::CC_HALF);
    EXPECT_EQ(caption(), kTwelveBlanked);
    // The button goes from half to full, then to blanked, then back to half, so three taps close
    // the circle.
    const std::string expected[] = {kTwelve, "＿＿＿，＿＿＿＿＿＿＿。", kTwelveBlanked};
    for (const std::string& text : expected) {
        drive("tap onClick_cc\nframes 2\n");
        EXPECT_EQ(caption(), text);
    }
    // Both the caption mode and the tab are moved off their starting values first; otherwise the
    // checks after the reload would pass even if the values were kept.
    updator().cc_mode = CC::CC_ALL;
    updator().onClick_word();
    engine_.load_scene(clip_scenes::kStudySceneName);
    frames(2);
    EXPECT_EQ(updator().cc_mode, CC::CC_HALF) << "nothing keeps the caption mode";
    EXPECT_EQ(updator().contentState, STATE::OFF) << "nor the tab";
    EXPECT_EQ(overlay_x(), vesk_Content_UI_updator::kOverlayHiddenX);
}

// ---- tabs -----------------------------------------------------------------------------------

TEST_F(StudyWidgets, TheTabCycleOfSwipes) {
    open_scene();  // no sections: the display waits and leaves the tabs to the test
    struct Case {
        STATE from;
        bool explanation;
        STATE left;
        STATE right;
    };
    // The right column runs OFF, FAYIN, WORD, YISI, SHUOMING and back to OFF; the left column is
    // the same ring backwards. Without the explanation SHUOMING drops out, so YISI and OFF become
    // neighbours. SHUOMING has no row without it, because that tab closes when its button is
    // hidden.
    const Case cases[] = {
        {STATE::OFF, true, STATE::SHUOMING, STATE::FAYIN},
        {STATE::OFF, false, STATE::YISI, STATE::FAYIN},
        {STATE::FAYIN, true, STATE::OFF, STATE::WORD},
        {STATE::FAYIN, false, STATE::OFF, STATE::WORD},
        {STATE::YISI, true, STATE::WORD, STATE::SHUOMING},
        {STATE::YISI, false, STATE::WORD, STATE::OFF},
        {STATE::WORD, true, STATE::FAYIN, STATE::YISI},
        {STATE::WORD, false, STATE::FAYIN, STATE::YISI},
        {STATE::SHUOMING, true, STATE::YISI, STATE::OFF},
    };
    // The overlay stands on screen for the pronunciation, word and explanation tabs, and is moved
    // aside for OFF and for the meaning tab.
    const auto overlay_for = [](STATE s) {
        return s == STATE::FAYIN || s == STATE::WORD || s == STATE::SHUOMING
                   ? vesk_Content_UI_updator::kOverlayShownX
                   : vesk_Content_UI_updator::kOverlayHiddenX;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << int(c.from) << ", explanation " << c.explanation);
        updator().shuoming_btn->set_active(c.explanation);
        updator().contentState = c.from;
        // The name gives the neighbour that is chosen, not the way the finger moves: in the swipe
        // test below, a drag to the right leads from OFF to SHUOMING, as this call does.
        updator().drag_to_left();
        EXPECT_EQ(updator().contentState, c.left);
        EXPECT_EQ(overlay_x(), overlay_for(c.left));
        // The first call has moved the state, so it is put back before the other direction is
        // tried.
        updator().contentState = c.from;
        updator().drag_to_right();
        EXPECT_EQ(updator().contentState, c.right);
        EXPECT_EQ(overlay_x(), overlay_for(c.right));
    }
    // The buttons choose their tab the same way.
    const std::pair<const char*, STATE> buttons[] = {{"fayin_btn", STATE::FAYIN},
                                                     {"yisi_btn", STATE::YISI},
                                                     {"word_btn", STATE::WORD},
                                                     {"shuoming_btn", STATE::SHUOMING},
                                                     {"off_btn", STATE::OFF}};
    // Set explicitly, so that the explanation button can be tapped whatever the last row of the
    // table left behind.
    updator().shuoming_btn->set_active(true);
    for (const auto& [button, state] : buttons) {
        drive(std::string("tap ") + button + "\n");
        EXPECT_EQ(updator().contentState, state) << button;
        EXPECT_EQ(overlay_x(), overlay_for(state)) << button;
    }
}

TEST_F(StudyWidgets, ASectionWithoutExplanationHidesItsTabAndTheOffTabTakesItsPlace) {
    open_with({lesson(kTwelve, kTwelveBlanked, "'从来' 설명"), lesson("好。", "好。", "")});
    // Both positions are read before a section without explanation is shown, because that moves
    // the off tab. Read later, the home position would be the borrowed one.
    const engine::Vec3 off_home = updator().off_btn->local_position();
    const float explanation_x = updator().shuoming_btn->local_position().x;
    show(0);
    drive("tap shuoming_btn\nframes 2\n");
    EXPECT_TRUE(cm().shuomingTap->active_self());
    EXPECT_EQ(cm().label_shuoming->text(), "'从来' 설명");
    EXPECT_TRUE(color_is(tab_caption(updator().shuoming_btn).color(),
                         vesk_Content_UI_updator::kTabChosenColor));

    // This section's explanation is an empty string, and it arrives while the explanation tab is
    // open, so the display must hide the button, close the panel and move the off tab in one go.
    show(1);
    EXPECT_FALSE(updator().shuoming_btn->active_self());
    EXPECT_EQ(updator().off_btn->local_position().x, explanation_x);
    EXPECT_EQ(updator().contentState, STATE::OFF) << "the open explanation closes";
    for (const engine::ObjectRef* panel :
         {&cm().fayinTap, &cm().wordTap, &cm().yisiTap, &cm().shuomingTap})
        EXPECT_FALSE((*panel)->active_self()) << (*panel)->name();
    EXPECT_EQ(overlay_x(), vesk_Content_UI_updator::kOverlayHiddenX);
    EXPECT_TRUE(
        color_is(tab_caption(updator().off_btn).color(), vesk_Content_UI_updator::kTabChosenColor));
    // With the button hidden, OFF steps back to YISI instead of SHUOMING, and one step on returns
    // to OFF, as in the rows of the cycle table without an explanation.
    updator().drag_to_left();
    EXPECT_EQ(updator().contentState, STATE::YISI) << "the explanation tab does not count";
    updator().drag_to_right();
    EXPECT_EQ(updator().contentState, STATE::OFF);

    // Going back to a section with an explanation must undo the move. Both coordinates are
    // compared, so a shift in height would show too.
    show(0);
    EXPECT_TRUE(updator().shuoming_btn->active_self());
    EXPECT_EQ(updator().off_btn->local_position().x, off_home.x) << "the off tab goes home";
    EXPECT_EQ(updator().off_btn->local_position().y, off_home.y);
}

// ---- the pronunciation grid -----------------------------------------------------------------

TEST_F(StudyWidgets, TwelveCharactersFillTwelveCellsWithTheirBlanksColoured) {
    open_with({lesson(kTwelve, kTwelveBlanked)});
    show(0);
    drive("tap fayin_btn\nframes 3\n");
    ASSERT_TRUE(cm().fayinTap->active_self());
    EXPECT_TRUE(cm().btn_yisi_onFayin->active_self());
    // The loop covers the whole grid of 40, not just the twelve cells in use, so a cell that
    // wrongly stays visible after the sentence's end is caught.
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(pronunciation_grid::cell_name(k));
        const engine::ObjectRef& object = uis().fayins[static_cast<std::size_t>(k)];
        ASSERT_TRUE(object);
        EXPECT_EQ(object->name(), pronunciation_grid::cell_name(k));
        if (k >= 12) {
            EXPECT_FALSE(object->active_self());
            continue;
        }
        EXPECT_TRUE(object->active_self());
        EXPECT_EQ(cell(k).label_pinyin->text(), "p" + std::to_string(k + 1));
        // Zero-based 6 and 7 are the seventh and eighth characters, the two that kTwelveBlanked
        // replaces.
        const bool blank = k == 6 || k == 7;
        EXPECT_TRUE(
            color_is(cell(k).label_hanzi->color(), blank ? pronunciation_grid::kBlankColor
                                                         : pronunciation_grid::kCharacterColor));
    }
    EXPECT_EQ(cell(6).label_hanzi->text(), "从") << "the cell keeps its character";
    // The search by name passes over inactive objects: "fayin13" exists, as the loop has just
    // shown, but it is hidden and so not found.
    EXPECT_EQ(engine_.find("fayin12"), uis().fayins[11].get());
    EXPECT_EQ(engine_.find("fayin13"), nullptr);
}

TEST_F(StudyWidgets, ColouringStopsAtTheFortiethCellAndAMissingBlankColoursNone) {
    std::string long_sentence;
    std::string long_blanked;
    // Both sentences have 45 characters, five more than the grid holds. One blank falls on index
    // 39, the last cell, and one on index 44, which has no cell and must not be reached.
    for (int k = 0; k < 45; ++k) {
        long_sentence += "字";
        long_blanked += (k == 39 || k == 44) ? kBlank : "字";
    }
    open_with({lesson(long_sentence, long_blanked), lesson(kTwelve, std::nullopt)});
    show(0);
    updator().onClick_fayin();
    frames(3);
    for (int k = 0; k < 40; ++k)
        EXPECT_TRUE(uis().fayins[static_cast<std::size_t>(k)]->active_self()) << k;
    // The last two cells pin the boundary: index 38 is plain and index 39 is a blank, so colouring
    // neither stops a cell early nor shifts by one.
    EXPECT_TRUE(color_is(cell(38).label_hanzi->color(), pronunciation_grid::kCharacterColor));
    EXPECT_TRUE(color_is(cell(39).label_hanzi->color(), pronunciation_grid::kBlankColor));
    EXPECT_EQ(pronunciation_grid::character_colors(long_blanked).size(), 40u);

    // The shorter sentence follows a full grid, so cells from the thirteenth on, active a moment
    // ago, have to be hidden again.
    show(1);
    for (int k = 0; k < 12; ++k)
        EXPECT_TRUE(color_is(cell(k).label_hanzi->color(), pronunciation_grid::kCharacterColor))
            << "no blanked sentence, no blanks: cell " << k + 1;
    EXPECT_FALSE(uis().fayins[12]->active_self());
}

// ---- panels ---------------------------------------------------------------------------------

TEST_F(StudyWidgets, ASectionChangeRefreshesTheTextPanelsAtTheTopEvenBehindAnotherTab) {
    // Thirty lines make the texts taller than their panels, so the scroll bars can move. The
    // assertions further down confirm this, since a bar that never left the top would make the
    // check for 0 meaningless.
    std::string words_a, words_b;
    for (int k = 1; k <= 30; ++k) {
        words_a += std::to_string(k) + ". 词 [cí]: 단어 A\n";
        words_b += std::to_string(k) + ". 字 [zì]: 글자 B\n";
    }
    Section_DBs a = lesson(kTwelve, kTwelveBlanked, words_a);
    // lesson() writes a single short line here; the long text replaces it so that the word panel
    // scrolls like the explanation panel.
    a.shuoming1 = words_a;
    Section_DBs b = lesson("好。", "好。", words_b);
    b.shuoming1 = words_b;
    open_with({a, b});
    show(0);
    // Both text panels scrolled down, then the meaning tab open.
    drive("tap word_btn\nframes 3\n");
    // The bar is moved only after the tab has been open for three frames, so the panel has had
    // time to lay out its text. The explanation's bar is treated the same way.
    cm().scrollBar_word->set_value(0.8f);
    drive("tap shuoming_btn\nframes 3\n");
    cm().scrollBar_shuoming->set_value(0.6f);
    // With the meaning tab open both text panels are hidden, so the coming section change has to
    // refresh panels that nobody sees.
    drive("tap yisi_btn\nframes 3\n");
    EXPECT_EQ(cm().label_yisi->text(), "뜻 of " + kTwelve);
    ASSERT_GT(cm().scrollBar_word->value(), 0.5f) << "the word text scrolls";
    ASSERT_GT(cm().scrollBar_shuoming->value(), 0.5f);

    // Only the index changes, and show() is avoided on purpose: its eight frames could run past
    // the short moment in which the word panel stands aside, which the next wait has to catch.
    cm().repeat_section_index = 1;
    engine::GameObject& word_root = *cm().wordTap->find_child("root");
    ASSERT_TRUE(frames_until(
        [&] { return word_root.local_position().x == vesk_Content_UI_updator::kRefreshAsideX; }, 5))
        << "the word panel lays out out of sight";
    EXPECT_TRUE(cm().wordTap->active_self());
    // last_section_index taking the new value is the sign that the refresh is over. Texts, scroll
    // bars and positions are read only after that.
    ASSERT_TRUE(frames_until([&] { return updator().last_section_index == 1; }, 10));
    EXPECT_EQ(cm().label_word->text(), words_b);
    EXPECT_EQ(cm().label_shuoming->text(), words_b);
    EXPECT_EQ(cm().scrollBar_word->value(), 0.0f);
    EXPECT_EQ(cm().scrollBar_shuoming->value(), 0.0f);
    EXPECT_EQ(word_root.local_position().x, 0.0f);
    EXPECT_FALSE(cm().wordTap->active_self()) << "hidden again: it was hidden";
    EXPECT_TRUE(cm().yisiTap->active_self()) << "the meaning stays open";
    EXPECT_EQ(cm().label_yisi->text(), "뜻 of 好。");

    // The text boxes take the text's height.
    for (const widgets::Label* label : {cm().label_word.get(), cm().label_shuoming.get()}) {
        // The box is 20 taller than the text and centred half the text's height below the label's
        // origin: a label 400 high gets a box of 420 centred at -200.
        const auto* box = label->object().get<widgets::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size.x, 2000.0f);
        EXPECT_EQ(box->size.y, static_cast<float>(label->height() + 20));
        EXPECT_EQ(box->center.y, static_cast<float>(-(label->height() / 2)));
    }
}

// ---- swipes ---------------------------------------------------------------------------------

TEST(Swipe, ATenthOfTheWidthSidewaysAndNoSteeperThanItsWidth) {
    struct Case {
        float dx, dy;
        double width;
        bool swipe;
    };
    // Both limits include their edge. On a width of 720, 72 is enough and 71.9 is not; on 1080 it
    // takes 108. The height may equal the sideways distance, so 72 by 72 passes and 72 by 72.5
    // fails, and so does 300 by 301, however long.
    const Case cases[] = {
        {72, 0, 720, true},     {-72, 0, 720, true},  {71.9f, 0, 720, false},
        {72, 72, 720, true},    {72, -72, 720, true}, {72, 72.5f, 720, false},
        {300, 301, 720, false}, {108, 0, 1080, true}, {107, 0, 1080, false},
        {0, 0, 720, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VEsk_study_drag_manager::is_swipe({100, 500}, {100 + c.dx, 500 + c.dy}, c.width),
                  c.swipe)
            << c.dx << ", " << c.dy << " on " << c.width;
}

TEST_F(StudyWidgets, SwipesOnTheScreenMoveBetweenTabs) {
    open_scene();
    struct Case {
        int dx, dy;
        STATE after;
    };
    // From OFF with the explanation tab shown: right swipes go back, left swipes on.
    const Case cases[] = {
        {72, 0, STATE::SHUOMING},    {-72, 0, STATE::FAYIN}, {71, 0, STATE::OFF},
        {72, 72, STATE::SHUOMING},   {72, 73, STATE::OFF},   {-200, -201, STATE::OFF},
        {400, -30, STATE::SHUOMING},
    };
    for (const Case& c : cases) {
        // Reset for each drag, because a recognised swipe has changed the tab and the next
        // expectation counts from OFF.
        updator().contentState = STATE::OFF;
        // The first four cases behave as at a width of 720 in the test above: 72 sideways moves
        // the tab and 71 does not. The last two are long drags, told apart only by their
        // steepness.
        drive("drag Tap_root " + std::to_string(c.dx) + " " + std::to_string(c.dy) + "\n");
        EXPECT_EQ(updator().contentState, c.after) << c.dx << ", " << c.dy;
    }
}

// Stands in for the word-note screen: counts the steps it is sent.
class WordNoteSteps : public engine::Component {
  public:
    // The two methods are registered under message names, so the swipe code can call them without
    // knowing this class.
    WordNoteSteps() {
        expose(VEsk_study_drag_manager::kNextWordMessage, &WordNoteSteps::next);
        expose(VEsk_study_drag_manager::kPreviousWordMessage, &WordNoteSteps::previous);
    }
    void next() { ++nexts; }
    void previous() { ++previous_ones; }
    int nexts = 0;
    int previous_ones = 0;
};

TEST_F(StudyWidgets, WhileTheWordNoteScreenIsOpenSwipesStepItsCard) {
    open_scene();
    // The screen, its card and the card's "rootOBj" are found by name, so the names and the
    // nesting must match what the swipe code looks for.
    engine::GameObject& screen =
        engine_.create_object(VEsk_study_drag_manager::kWordNoteScreenName);
    auto& steps = screen.add<WordNoteSteps>();
    engine::GameObject& card =
        engine_.create_object(VEsk_study_drag_manager::kWordNoteCardName, &screen);
    engine::GameObject& card_root = engine_.create_object("rootOBj", &card);
    // Two drags to the left and one to the right: unequal numbers, so that swapped directions
    // would show in the counters.
    drive("drag Tap_root -150 0\ndrag Tap_root -150 0\ndrag Tap_root 150 0\n");
    EXPECT_EQ(steps.nexts, 2);
    EXPECT_EQ(steps.previous_ones, 1);
    EXPECT_EQ(updator().contentState, STATE::OFF) << "the tabs stay";
    // Hiding the root takes the card away but leaves the screen open. The swipe then does nothing
    // at all: it sends no step and does not fall through to the tabs either.
    card_root.set_active(false);
    drive("drag Tap_root -150 0\n");
    EXPECT_EQ(steps.nexts, 2) << "no card, no step";
    EXPECT_EQ(updator().contentState, STATE::OFF);
    // Destroyed at once, so the next drag already finds no screen. The reference to the counters
    // dangles from here on, which is why only the tab is checked below.
    engine_.destroy_immediate(screen);
    drive("drag Tap_root -150 0\n");
    EXPECT_EQ(updator().contentState, STATE::FAYIN) << "the screen closed: tabs again";
}

TEST_F(StudyWidgets, TheSwipeGuideShowsOnceAndItsButtonBringsTheTabsBack) {
    // This must come before open_scene(), which otherwise stores the guide as already seen.
    show_drag_guide_ = true;
    open_scene();
    frames(2);
    engine::GameObject* guide = engine_.find("drag_guide_obj");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->is_descendant_of(*engine_.find("guide_obj_root")));
    EXPECT_NE(guide->get<Drag_guide_obj_manager>(), nullptr);
    EXPECT_FALSE(cm().Tap_root->active_self()) << "the guide stands where the tabs are";
    // The preference is written when the guide appears, not when its button is tapped, so a guide
    // that was never confirmed still counts as shown.
    EXPECT_EQ(engine_.prefs().get_string(VEsk_study_drag_manager::kGuidePref), "TRUE");
    drive("tap onClick_ok\nframes 1\n");
    EXPECT_EQ(engine_.find("drag_guide_obj"), nullptr);
    EXPECT_TRUE(cm().Tap_root->active_self());

    // The reload builds a new scene over the same preferences. cm() below therefore means the new
    // controller, whose tabs must be visible from the start.
    engine_.load_scene(clip_scenes::kStudySceneName);
    frames(3);
    EXPECT_EQ(engine_.find("drag_guide_obj"), nullptr) << "once per device";
    EXPECT_TRUE(cm().Tap_root->active_self());
}

// ---- colours --------------------------------------------------------------------------------

TEST_F(StudyWidgets, TheMeaningButtonCaptionIsReddishWhileTheMeaningShows) {
    open_with({lesson(kTwelve, kTwelveBlanked)});
    show(0);
    updator().onClick_fayin();
    // Colours in this test are read after 15 frames, a quarter of a second at 1/60 s a frame, to
    // give the caption time to change.
    frames(15);
    const auto* label = cm().btn_yisi_onFayin->find_child("Label")->get<widgets::Label>();
    EXPECT_EQ(label->color(), Yisi_on_Fayin_manager::kHiddenColor);
    drive("tap btn_yisi_onFayin\nframes 15\n");
    EXPECT_EQ(cm().yisi_on_screen_state, vesk_ContentManager::YISI_ON_SCREEN_STATE::SHOW_YISI);
    EXPECT_TRUE(cm().yisi_on_fayinOBj->active_self());
    EXPECT_EQ(cm().label_yisi_on_fayin->text(), "뜻 of " + kTwelve);
    EXPECT_EQ(label->color(), Yisi_on_Fayin_manager::kShownColor);
    drive("tap btn_yisi_onFayin\nframes 15\n");
    EXPECT_EQ(label->color(), Yisi_on_Fayin_manager::kHiddenColor);
}

class TouchColours : public StudyWidgets, public ::testing::WithParamInterface<const char*> {
  protected:
    // The colour is read from the sprite of the button's "Background" child, so a control without
    // that child cannot be checked this way.
    widgets::Color control_color(const char* button) {
        return engine_.find(button)->find_child("Background")->get<widgets::Sprite>()->color();
    }
    // A press and release on an empty spot (bottom left, no panel open) held for `seconds`.
    void touch(double seconds) {
        // Injected input takes effect as frames run: the time spent holding delivers the press,
        // and the single frame at the end delivers the release.
        engine_.input().inject_pointer_down({5, 5});
        run_for(seconds);
        engine_.input().inject_pointer_up({5, 5});
        frames(1);
    }
};

TEST_P(TouchColours, ControlsTurnRedOnATouchAndGreyASecondLater) {
    // The platform is set before the scene is built, so components that read it while being built
    // or started already find it.
    base::settings().set("platform", GetParam());
    open_scene();
    frames(2);
    const auto& tweens = *cm().object().get<vesk_study_tweenColor_manager>();
    EXPECT_EQ(tweens.objs_to_tween.size(), 5u) << "the control row";
    const char* controls[] = {"OnClick_repeat", "onClick_go_left", "ButtonPlay", "onClick_go_right",
                              "onClick_cc"};
    for (const char* c : controls)
        EXPECT_TRUE(color_is(control_color(c), vesk_study_tweenColor_manager::kOriginalColor)) << c;
    const bool phone = std::string(GetParam()) == "android" || std::string(GetParam()) == "iphone";

    touch(0.2);  // a short tap
    // The wait is well over the one-second timer, so the change to grey has ended too when the
    // colours are compared.
    run_for(3.2);
    for (const char* c : controls)
        EXPECT_TRUE(color_is(control_color(c), vesk_study_tweenColor_manager::kGrayColor)) << c;

    // The controls are grey now, which lets a second press show when they light up. It is held for
    // 0.5 + 1.0 seconds in all, past the timer.
    engine_.input().inject_pointer_down({5, 5});
    run_for(0.5);
    // A mouse press lights them at once; a finger only when it lifts.
    EXPECT_EQ(color_is(control_color("ButtonPlay"), vesk_study_tweenColor_manager::kGrayColor),
              phone);
    run_for(1.0);
    engine_.input().inject_pointer_up({5, 5});
    run_for(3.2);
    // Held longer than the grey timer: the phone leaves them red, the mouse greys them after
    // the release.
    EXPECT_TRUE(
        color_is(control_color("ButtonPlay"), phone ? vesk_study_tweenColor_manager::kOriginalColor
                                                    : vesk_study_tweenColor_manager::kGrayColor));
}

INSTANTIATE_TEST_SUITE_P(Platforms, TouchColours,
                         ::testing::Values("android", "iphone", "windows-editor", "macos-editor",
                                           "desktop"),
                         [](const auto& info) {
                             // Test names may not contain dashes, so they are removed:
                             // "windows-editor" becomes "windowseditor".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// ---- the makers' copy buttons ---------------------------------------------------------------

TEST_F(StudyWidgets, CopyButtonsShowOnlyWhenAdministrationIsForcedAndCopyTheSection) {
    open_with({lesson(kTwelve, kTwelveBlanked)});
    // The fixture has already switched on is_admin_mode_UI, so that flag alone does not bring the
    // buttons up.
    EXPECT_EQ(engine_.find("onClick_copy_to_clipboard"), nullptr) << "hidden in the normal build";

    // The flag is set before the scene is opened a second time, and the buttons are looked for in
    // that new scene.
    vesk_Statics::is_force_admin_forENG = true;
    open_with({lesson(kTwelve, kTwelveBlanked), lesson("好。", "好。")});
    // The second section is shown, so a button that copied the first one regardless would fail.
    show(1);
    drive("tap onClick_copy_to_clipboard\n");
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), "好。");
    drive("tap onClick_copy_to_mean\n");
    EXPECT_EQ(engine_.local<services::Clipboard>().text(), "뜻 of 好。");
}

}  // namespace
