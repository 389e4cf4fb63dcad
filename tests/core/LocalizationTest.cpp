// The localisation layer: the table reader, the lookups and their fallbacks, the manager's one
// instance and its language, and labels that follow a language switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/CSVReader.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabelComponent.h"
#include "core/LocalizedTextComponent.h"
#include "core/scenes/LocalizationObject.h"
#include "core/scenes/PopupLook.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/UiRoot.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/Drive.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using LANG = vesk_Statics::LANG_MODE;

// Each row is a small table read whole and then queried by code. Fields that look like numbers are
// stored as numbers and printed back, so "007" becomes "7" and "1.50" becomes "1.5". Codes get the
// same treatment, which is why a numeric code can't be found by its text.
TEST(CSVReader, ReadsTheTableFormat) {
    const struct {
        const char* what;
        const char* table;  // after the header "CODE,CONTENT"
        const char* code;
        // nullopt and an empty text are kept apart: "A" alone has no CONTENT entry, while "A," has
        // one that is empty.
        std::optional<std::string> content;  // nullopt: no row or no value
    } cases[] = {
        {"plain", "A,alpha", "A", "alpha"},
        {"quoted comma", "A,\"x, y\"", "A", "x, y"},
        {"quoted code and text", "\"A\",\"\"\"q\"\"\"", "A", "q"},
        {"comma after a closed quote splits", "A,\"x\",y", "A", "x"},
        {"backslashes are deleted", "A,a\\b\\\\c\\", "A", "abc"},
        {"three digits with leading zeros", "A,007", "A", "7"},
        {"trailing zero of a fraction", "A,1.50", "A", "1.5"},
        {"a whole float", "A,2.0", "A", "2"},
        {"no exponent form", "A,2.5e3", "A", "2500"},
        {"beyond 32 bits reads as a float", "A,4294967296", "A", "4294967296"},
        {"not a number stays text", "A,1.5s", "A", "1.5s"},
        {"a numeric code matches no code", "7,seven", "7", std::nullopt},
        {"leading zeros of a code are a number too", "007,seven", "007", std::nullopt},
        {"a short row has no content", "A", "A", std::nullopt},
        {"a long row keeps its first columns", "A,alpha,extra,more", "A", "alpha"},
        {"an empty content is a value", "A,", "A", ""},
        {"the first row of a code wins", "A,first\nA,second", "A", "first"},
        {"an empty first field is skipped", ",A,text\nA,kept", "A", "kept"},
        {"the code is exact", "A,alpha", "a", std::nullopt},
        {"CR LF", "A,one\r\nB,two\r\n", "B", "two"},
        {"LF CR", "A,one\n\rB,two", "B", "two"},
        {"CR", "A,one\rB,two\r", "B", "two"},
        {"blank lines between", "A,one\n\n\r\n\rB,two", "B", "two"},
    };
    // The row and its CONTENT entry may each be absent, and both cases leave content at nullopt.
    // 4294967296 is 2^32, which a float holds exactly, so it prints back unchanged although it
    // doesn't fit an int.
    for (const auto& c : cases) {
        const std::string text = std::string("CODE,CONTENT\n") + c.table;
        const CSVObject table = CSVReader::Read(text);
        const CSVObject::Row* row = table.GetDataByCode(c.code);
        std::optional<std::string> content;
        if (row != nullptr)
            if (auto it = row->find("CONTENT"); it != row->end())
                content = CSVObject::text_of(it->second);
        EXPECT_EQ(content, c.content) << c.what;
    }
}

TEST(CSVReader, RowsKeepTheirOrderTypesAndOnlyTheHeadersColumns) {
    const CSVObject table =
        CSVReader::Read("CODE,CONTENT,NOTE\r\nA,12,x\r\n,skipped\r\nB,0.25\r\nC,\"a,b\",n,dropped");
    // Four lines follow the header, but the one with an empty first field is dropped, leaving A, B
    // and C in file order.
    ASSERT_EQ(table.dict.size(), 3u);
    // std::get throws if the variant holds another type, so these lines check the stored type
    // along with the value.
    EXPECT_EQ(std::get<int>(table.dict[0].at("CONTENT")), 12);
    // 0.25 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(std::get<float>(table.dict[1].at("CONTENT")), 0.25f);
    // B has two fields for three columns. The missing one gets no entry at all, not an empty one.
    EXPECT_EQ(table.dict[1].count("NOTE"), 0u);
    EXPECT_EQ(std::get<std::string>(table.dict[2].at("CONTENT")), "a,b");
    // C has four fields; the fourth has no header to name it and is discarded.
    EXPECT_EQ(table.dict[2].size(), 3u);
    EXPECT_TRUE(CSVReader::Read("").dict.empty());
    EXPECT_TRUE(CSVReader::Read("CODE,CONTENT").dict.empty());
}

// The warning names the code, and the caller's default comes back in three cases: a row without
// the value, a column that doesn't exist and a code that doesn't exist. A successful lookup logs
// nothing.
TEST(LocalizationData, AMissingCodeOrValueLogsAndGivesTheDefault) {
    LocalizationData data;
    data.csv = CSVReader::Read("CODE,CONTENT\nA,alpha\nB");
    base::LogCapture log;
    EXPECT_EQ(data.GetValueByCode("A", "d", "CONTENT"), "alpha");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(data.GetValueByCode("B", "short row", "CONTENT"), "short row");
    EXPECT_EQ(data.GetValueByCode("A", "no column", "NOTE"), "no column");
    EXPECT_EQ(data.GetValueByCode("Z", "no row", "CONTENT"), "no row");
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "There is localization error. CODE :B"));
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "There is localization error. CODE :Z"));
}

// The comma mark is the sign together with its variation selector, so the bare sign in the second
// text isn't replaced. A line break becomes CR LF, not a lone LF.
TEST(LocalizedLabelComponent, TheTwoMarksBecomeACommaAndALineBreak) {
    EXPECT_EQ(LocalizedLabelComponent::unmarked("a♨️b☞c♨️☞"), "a,b\r\nc,\r\n");
    EXPECT_EQ(LocalizedLabelComponent::unmarked("♨ alone stays"), "♨ alone stays");
}

// The shipped tables are what every scene reads: the same codes in both, each with a text.
TEST(LocalizationTables, BothShippedTablesHoldTheSameCodesEachWithText) {
    const fs::path folder = fs::path(VESK_ASSETS_DIR) / "resources" / "Localization";
    std::map<std::string, std::set<std::string>> codes;
    for (const char* language : {"Korean", "English"}) {
        // Binary mode hands the reader the line ends as they are in the file, without translation
        // on platforms that would do so.
        std::ifstream in(folder / language / "translation.csv", std::ios::binary);
        ASSERT_TRUE(in) << language;
        // The parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const CSVObject table = CSVReader::Read(text);
        ASSERT_FALSE(table.dict.empty()) << language;
        for (const CSVObject::Row& row : table.dict) {
            // get_if gives nullptr when the code was read as a number. Such a row could never be
            // found by a text lookup, so it fails here.
            const auto* code = std::get_if<std::string>(&row.at("CODE"));
            ASSERT_NE(code, nullptr) << language << ": a numeric code";
            // insert reports false for a code already in the set. A repeated code would be
            // unreachable, since lookups return the first row.
            EXPECT_TRUE(codes[language].insert(*code).second) << language << " repeats " << *code;
            auto content = row.find("CONTENT");
            ASSERT_NE(content, row.end()) << language << " " << *code;
            EXPECT_FALSE(CSVObject::text_of(content->second).empty()) << language << " " << *code;
        }
    }
    EXPECT_EQ(codes["Korean"], codes["English"]);
}

// An engine of the test's own whose resources folder holds the test's tables.
class LocalizationTest : public ::testing::Test {
  protected:
    // The tables as given; the system language as given.
    void use_tables(const std::string& korean, const std::string& english,
                    const char* system_language = "Korean") {
        const fs::path folder = dir_.path() / "resources";
        // The first element fixes the type of the list as a pair of const char* and std::string,
        // and the second is converted to it.
        for (const auto& [language, text] : {std::pair{"Korean", korean}, {"English", english}}) {
            fs::create_directories(folder / "Localization" / language);
            // The stream is a temporary, closed at the end of the statement, so the table is
            // complete on disk before the engine exists.
            std::ofstream(folder / "Localization" / language / "translation.csv", std::ios::binary)
                << text;
        }
        // The language is set before the engine is built, so that whatever reads it from then on
        // sees the test's value.
        settings_.current().set("system_language", system_language);
        engine::EngineConfig config = enginetest::config_in(dir_.path());
        config.resources_dir = folder;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    engine::Engine& e() { return *engine_; }
    void frames(int n) { testkit::frames(*engine_, n); }
    engine::GameObject& ui_root() {
        if (ui_root_ == nullptr) ui_root_ = &widgets::make_ui_root(*engine_, "ui");
        return *ui_root_;
    }
    // Places another manager on each call but returns the live one, which is the earlier one if it
    // still exists. Set final_lANG_MODE before the first call, because a later change isn't picked
    // up by itself.
    LocalizationManager& manager() {
        localization_scene::place_manager(*engine_);
        EXPECT_NE(LocalizationManager::live(), nullptr);
        return *LocalizationManager::live();
    }
    // The text given is what the label shows until its component starts, and what stays if the
    // code isn't in the table.
    widgets::Label& label(const std::string& name, const std::string& code,
                          const std::string& text) {
        return popup_look::add_localized_label(ui_root(), name, code, text, 600, 30,
                                               popup_look::kTextColor, 1);
    }

    testkit::TempFolder dir_;
    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
    std::unique_ptr<engine::Engine> engine_;  // goes first, before the state holders reset
    engine::GameObject* ui_root_ = nullptr;
};

TEST_F(LocalizationTest, ALabelFollowsALanguageSwitchAndDeregistersWhenDestroyed) {
    use_tables("CODE,CONTENT\nHELLO,안녕♨️ 세상☞둘째 줄\n",
               "CODE,CONTENT\nHELLO,Hello♨️ world\n");
    vesk_Statics::final_lANG_MODE = LANG::KOR;
    LocalizationManager& m = manager();
    widgets::Label& hello = label("hello", "HELLO", "(default)");
    EXPECT_EQ(hello.text(), "(default)");  // until it starts
    // The component looks up its text and registers with the manager when it starts, which takes a
    // frame. Before that the label holds its default.
    frames(1);
    EXPECT_EQ(hello.text(), "안녕, 세상\r\n둘째 줄");
    EXPECT_EQ(m.listener_count(), 1u);

    // The switch reaches the label at once, with no frame in between. With two languages a second
    // switch returns to index 0.
    m.SwitchCurrentLocalizationData();
    EXPECT_EQ(m.currentLanguage, "English");
    EXPECT_EQ(hello.text(), "Hello, world");
    m.SwitchCurrentLocalizationData();
    EXPECT_EQ(m.languageIndex, 0);
    EXPECT_EQ(hello.text(), "안녕, 세상\r\n둘째 줄");

    // The label has to leave the listener list as it is destroyed. Otherwise the switch below
    // would call into a dead object.
    e().destroy_immediate(hello.object());
    EXPECT_EQ(m.listener_count(), 0u);
    m.SwitchCurrentLocalizationData();  // tells nobody, and nothing dangles
    frames(1);
}

TEST_F(LocalizationTest, AMissingCodeKeepsTheScenesTextOnBothComponentsAndLogs) {
    use_tables("CODE,CONTENT\nMARKED,a♨️b\n", "CODE,CONTENT\nMARKED,c♨️d\n");
    manager();
    widgets::Label& missing_label = label("missing_label", "NOPE", "scene text");
    widgets::Label& missing_text = popup_look::add_label(ui_root(), "missing_text", "laid out", 600,
                                                         30, popup_look::kTextColor, 1);
    missing_text.object().add<LocalizedTextComponent>().localizedCode = "NOPE_TOO";
    widgets::Label& raw =
        popup_look::add_label(ui_root(), "raw", "", 600, 30, popup_look::kTextColor, 1);
    raw.object().add<LocalizedTextComponent>().localizedCode = "MARKED";
    // The capture begins before the frame in which the components start, as that is when their
    // lookups fail and log.
    base::LogCapture log;
    frames(1);
    EXPECT_EQ(missing_label.text(), "scene text");
    EXPECT_EQ(missing_text.text(), "laid out");
    // LocalizedTextComponent doesn't replace the marks; LocalizedLabelComponent does. The same
    // table entry therefore looks different depending on the component.
    EXPECT_EQ(raw.text(), "a♨️b");  // the text component shows the table as it is
    EXPECT_TRUE(log.contains(base::LogLevel::warning, "There is localization error. CODE :NOPE"));
    EXPECT_TRUE(log.contains("There is localization error. CODE :NOPE_TOO"));
}

// The system language is Japanese throughout, so it can't explain any of the results. JP has no
// table of its own here and gets the English one.
TEST_F(LocalizationTest, TheLanguageModeChoosesTheTableNotTheSystemLanguage) {
    use_tables("CODE,CONTENT\nX,한국어\n", "CODE,CONTENT\nX,English\n", "Japanese");
    const struct {
        LANG mode;
        const char* language;
        const char* text;
    } cases[] = {{LANG::KOR, "Korean", "한국어"},
                 {LANG::ENG, "English", "English"},
                 {LANG::JP, "English", "English"}};
    for (const auto& c : cases) {
        vesk_Statics::final_lANG_MODE = c.mode;
        LocalizationManager& m = manager();
        EXPECT_EQ(m.currentLanguage, c.language);
        EXPECT_EQ(m.languageIndex, m.Indexof(c.language));
        EXPECT_EQ(m.GetStringFromCode("X", "-"), c.text);
        // The live manager must go before the next round. While it exists a new one would give way
        // to it and the new mode would not be read.
        e().destroy_immediate(m.object());
        EXPECT_EQ(LocalizationManager::live(), nullptr);
    }
}

TEST_F(LocalizationTest, TheFirstManagerStaysAcrossLoadsAndLaterOnesRemoveThemselves) {
    use_tables("CODE,CONTENT\nX,x\n", "CODE,CONTENT\nX,y\n");
    vesk_Statics::final_lANG_MODE = LANG::ENG;
    LocalizationManager& first = manager();
    EXPECT_EQ(first.AreLanguagesContain("Korean"), true);
    EXPECT_EQ(first.Indexof("Japanese"), -1);
    // The next scene brings a manager of its own, which has to notice the live one and remove
    // itself; the two frames after the load leave time for that.
    e().register_scene("next", [](engine::Engine& e) { localization_scene::place_manager(e); });
    e().load_scene("next");
    frames(2);
    EXPECT_EQ(LocalizationManager::live(), &first);
    int managers = 0;
    // Looking at the roots is enough to find the survivor, which stays a root object across the
    // load.
    for (engine::GameObject* root : e().roots())
        if (root->get<LocalizationManager>() != nullptr) ++managers;
    EXPECT_EQ(managers, 1);
    // The language mode changes only through the popup, which tells the manager.
    vesk_Statics::final_lANG_MODE = LANG::KOR;
    EXPECT_EQ(first.currentLanguage, "English");
    // Makes the manager choose its language again after the mode has changed. "x" is the Korean
    // table's text, where the English one has "y".
    first.UpdateLanguageFromSystem();
    EXPECT_EQ(first.GetStringFromCode("X", "-"), "x");
}

TEST_F(LocalizationTest, AMissingTableIsLoggedAndEveryLookupGivesItsDefault) {
    use_tables("CODE,CONTENT\nX,x\n", "");
    // The engine is already built, but the tables are read when the manager is placed, so removing
    // the file here is early enough to make it missing.
    fs::remove(dir_.path() / "resources" / "Localization" / "English" / "translation.csv");
    vesk_Statics::final_lANG_MODE = LANG::ENG;
    base::LogCapture log;
    LocalizationManager& m = manager();
    EXPECT_TRUE(log.contains(base::LogLevel::error, "there is no English table"));
    // Korean does have X, yet the lookup gives the fallback: a missing table isn't replaced by the
    // other language.
    EXPECT_EQ(m.GetStringFromCode("X", "fallback"), "fallback");
}

}  // namespace
