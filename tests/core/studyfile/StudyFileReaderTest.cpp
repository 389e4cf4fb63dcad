/*
 * Feeds hand-built study files to StudyFileReader and checks the records that come out, or the
 * StudyFileError text when a file is refused. A study file is a JSON object whose sections are
 * themselves JSON objects stored as text, so there are two layers that can be broken separately.
 * The fixture helpers build good input, and tests change one thing in it before reading. The last
 * part reads the times while a comma-decimal locale is installed, because number parsing that
 * follows the locale would give other values there.
 */
#include "core/studyfile/StudyFileReader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/StudyFileFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// Reads without a converter, so vidad_with_all_blank stays null in these records; tests that need
// that form call read_sections with a function.
std::vector<Section_DBs> read(const std::string& text) {
    return StudyFileReader(text).read_sections();
}

// The message need only be a part of what() for the check to pass. Just StudyFileError is caught,
// so an exception of another type leaves the helper and fails the test.
void expect_fails(const std::string& text, const std::string& message) {
    try {
        read(text);
        ADD_FAILURE() << "read succeeded, expected: " << message;
    } catch (const StudyFileError& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

TEST(StudyFileReader, ReadsEveryFieldOfThreeSections) {
    const std::string text = fixture::study_file({fixture::section("1.5", "3.25"),
                                                  fixture::section("4", "6.5", "再见！"),
                                                  fixture::section("7.125", "9")});
    const StudyFileReader reader(text);
    EXPECT_EQ(reader.section_count(), 3);
    const auto records = reader.read_sections();
    ASSERT_EQ(records.size(), 3u);
    const Section_DBs& first = records[0];
    EXPECT_FLOAT_EQ(first.timeA, 1.5f);
    EXPECT_FLOAT_EQ(first.timeB, 3.25f);
    EXPECT_EQ(first.vidad, "你好，世界！");
    EXPECT_EQ(first.pinyin, "nǐ hǎo, shìjiè!");
    EXPECT_EQ(first.shuoming1, "你好 [nǐhǎo] : 안녕\n世界 [shìjiè] : 세상");
    EXPECT_EQ(first.shuoming2, "안녕, 세상!");
    EXPECT_EQ(first.shuoming3, "");
    EXPECT_EQ(first.hanzis[0], "你");
    EXPECT_EQ(first.pinyins[4], "jiè");
    // Index 39 is the last of the forty slots. An unused slot holds an empty text; its key must
    // still be there, as the hanzi40 case further down shows.
    EXPECT_EQ(first.hanzis[39], "");
    EXPECT_EQ(records[1].vidad, "再见！");
    EXPECT_FLOAT_EQ(records[2].timeA, 7.125f);
}

TEST(StudyFileReader, BlankMarksBecomeFullWidthAndTheAllBlankFormIsTheCallers) {
    json s = fixture::section("1", "2");
    s["vidad_blank"] = "你_，世_！";
    const auto plain = read(fixture::study_file({s}));
    ASSERT_TRUE(plain[0].vidad_with_blank.has_value());
    EXPECT_EQ(*plain[0].vidad_with_blank, "你＿，世＿！");
    EXPECT_FALSE(plain[0].vidad_with_all_blank.has_value());

    // The converter gets the sentence after its marks were widened: the brackets it adds enclose
    // full-width marks, not the ASCII underscores of the input.
    const auto derived =
        StudyFileReader(fixture::study_file({s})).read_sections([](std::string_view t) {
            return "<" + std::string(t) + ">";
        });
    EXPECT_EQ(derived[0].vidad_with_all_blank, "<你＿，世＿！>");
}

TEST(StudyFileReader, AbsentOrNonTextBlankSentenceLeavesBothFormsNull) {
    json absent = fixture::section("1", "2");
    absent.erase("vidad_blank");
    json null_value = fixture::section("3", "4");
    null_value["vidad_blank"] = nullptr;
    // This converter gives "x" for whatever it receives, so a null all-blank form shows that its
    // result is not used when there is no blank sentence.
    const auto records = StudyFileReader(fixture::study_file({absent, null_value}))
                             .read_sections([](std::string_view) { return std::string("x"); });
    for (const auto& r : records) {
        EXPECT_FALSE(r.vidad_with_blank.has_value());
        EXPECT_FALSE(r.vidad_with_all_blank.has_value());
    }
}

TEST(StudyFileReader, SectionCountRulesFailWholeFiles) {
    json file = fixture::study_object(
        {fixture::section("1", "2"), fixture::section("3", "4"), fixture::section("5", "6")});
    // The count is the number of top-level keys less two, for title and subtitle. Three sections
    // and one stray key give 6 - 2 = 4, so the reader goes on to look for section_4 and refuses
    // the file.
    file["extra"] = "one key too many";
    EXPECT_EQ(StudyFileReader(file.dump()).section_count(), 4);
    expect_fails(file.dump(), "lacks \"section_4\"");

    const std::string only_titles = fixture::study_file({});
    EXPECT_EQ(StudyFileReader(only_titles).section_count(), 0);
    expect_fails(only_titles, "no section");
    expect_fails("{}", "no section");

    // Four keys give a count of 2, but the sections present are 1 and 3. Sections are looked up by
    // consecutive number, so the gap is an error and section_3 does not move up.
    json gap = fixture::study_object({fixture::section("1", "2"), fixture::section("3", "4")});
    gap["section_3"] = gap["section_2"];
    gap.erase("section_2");
    expect_fails(gap.dump(), "lacks \"section_2\"");

    // The count is still 1, and the name looked up is exactly section_1; section_01 is not taken
    // as the same number.
    json leading_zero = fixture::study_object({fixture::section("1", "2")});
    leading_zero["section_01"] = leading_zero["section_1"];
    leading_zero.erase("section_1");
    expect_fails(leading_zero.dump(), "lacks \"section_1\"");
}

TEST(StudyFileReader, BrokenSectionsFailTheWholeFile) {
    // Puts the changed section second, behind a good one. The messages can then name section 2,
    // and a good first section is shown not to save the file.
    const auto with = [](const std::function<void(json&)>& change) {
        json s = fixture::section("1", "2");
        change(s);
        return fixture::study_file({fixture::section("0", "1"), s});
    };
    // The rows go from a fault in one field, through a section that is not an object or not a
    // text, to a file that does not parse at all. A time must be a text holding a number: the JSON
    // number 1.5 is refused for its type, "1,5" and "nan" for their content. The byte 0xff can't
    // occur in UTF-8, so that file fails as JSON.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {with([](json& s) { s.erase("hanzi40"); }), "section 2 lacks the key \"hanzi40\""},
        {with([](json& s) { s.erase("pinyin1"); }), "lacks the key \"pinyin1\""},
        {with([](json& s) { s.erase("timeB"); }), "lacks the key \"timeB\""},
        {with([](json& s) { s.erase("shuoming3"); }), "lacks the key \"shuoming3\""},
        {with([](json& s) { s["timeA"] = "1,5"; }), "\"timeA\" is not a number"},
        {with([](json& s) { s["timeB"] = "nan"; }), "\"timeB\" is not a number"},
        {with([](json& s) { s["timeA"] = ""; }), "\"timeA\" is not a number"},
        {with([](json& s) { s["timeA"] = 1.5; }), "\"timeA\" is not a text"},
        {with([](json& s) { s["vidad"] = nullptr; }), "\"vidad\" is not a text"},
        {R"({"title":"t","subtitle":"s","section_1":"{\"timeA\":"})",
         "section 1 is not a JSON object"},
        {R"({"title":"t","subtitle":"s","section_1":"[1,2]"})", "section 1 is not a JSON object"},
        {R"({"title":"t","subtitle":"s","section_1":{"timeA":"1"}})",
         "section 1 is not a JSON text"},
        {"[1,2,3]", "study file is not a JSON object"},
        {"{\"title\":", "study file: not valid JSON"},
        {"", "study file: not valid JSON"},
        {"{\"a\":\"\xff\"}", "study file: not valid JSON"},
    };
    for (const auto& c : cases)
        expect_fails(c.text, c.message);
}

TEST(StudyFileReader, OtherKeysInASectionAreIgnored) {
    json s = fixture::section("1", "2");
    // One past the forty slots, and the note below is an array where the known fields are texts;
    // neither is checked or stored.
    s["hanzi41"] = "ignored";
    s["note"] = json::array({1, 2});
    const auto records = read(fixture::study_file({s}));
    EXPECT_EQ(records[0].vidad, "你好，世界！");
}

// Installs a locale whose decimal point is a comma, for C and C++ number formatting alike,
// and restores the classic one afterwards. When the machine has no such C locale installed, one
// is compiled from the system's locale sources into a temporary folder.
class CommaDecimalLocale {
  public:
    CommaDecimalLocale() {
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
        };
        // The combined locale has no name, so making it global changes C++ streams but leaves the
        // C library's locale alone; that is why set_c_locale has to follow. The locale object owns
        // the facet and deletes it.
        previous_ = std::locale::global(std::locale(std::locale::classic(), new Comma));
        // The compile step runs just when no listed locale is installed. The second set_c_locale
        // call then finds the new one through LOCPATH.
        c_locale_set_ = set_c_locale() || (compile_locale() && set_c_locale());
    }
    ~CommaDecimalLocale() {
        // The order matters: restoring a named C++ locale also sets the C locale, so LC_NUMERIC is
        // put back explicitly afterwards. LOCPATH is dropped before the compiled_ member, and the
        // folder it points to, goes away.
        std::locale::global(previous_);
        std::setlocale(LC_NUMERIC, "C");
        if (compiled_) unsetenv("LOCPATH");
    }
    bool c_locale_set() const { return c_locale_set_; }

  private:
    static bool set_c_locale() {
        // setlocale gives null and changes nothing for a name it can't load, so the loop can try
        // the names in turn. Just LC_NUMERIC is switched; messages and character handling stay as
        // they were.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr) return true;
        return false;
    }
    bool compile_locale() {
        // The folder is a member because LOCPATH must name an existing place for as long as the
        // locale may be loaded from it. Its entry is called de_DE.UTF-8, the first name
        // set_c_locale tries.
        compiled_.emplace();
        try {
            testkit::ProgramOptions quiet;
            quiet.merge_stderr = true;  // its warnings are of no interest here
            testkit::ChildProcess localedef = testkit::ChildProcess::start(
                {"localedef", "-i", "de_DE", "-f", "UTF-8", (*compiled_ / "de_DE.UTF-8").string()},
                quiet);
            if (!localedef.wait(kLocaledefLimit).exited_with(0)) return false;
        } catch (const std::exception&) {
            return false;
        }
        return setenv("LOCPATH", compiled_->str().c_str(), 1) == 0;
    }

    static constexpr testkit::Millis kLocaledefLimit{60000};
    std::locale previous_;
    std::optional<testkit::TempFolder> compiled_;
    bool c_locale_set_ = false;
};

TEST(StudyFileReader, TimesReadTheSameUnderACommaDecimalLocale) {
    // The text is built before the switch, so the locale can affect the reading alone. The guard
    // restores the locale when the test ends, also after a failed check.
    const std::string text = fixture::study_file({fixture::section("1.5", "2.75")});
    const CommaDecimalLocale comma;
    if (comma.c_locale_set()) {
        // Under the classic locale strtod stops at the comma and gives 1. In the same way, a
        // reader using strtod here would turn "1.5" into 1 and fail the checks below.
        EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);  // the C locale really is switched
    } else {
        std::printf("no comma-decimal C locale available; checked the C++ locale only\n");
    }
    const auto records = read(text);
    EXPECT_FLOAT_EQ(records[0].timeA, 1.5f);
    EXPECT_FLOAT_EQ(records[0].timeB, 2.75f);
}

TEST(StudyFileReader, RepeatedKeysCountOnceAndTheLastValueHolds) {
    // Dumped twice: first the section object becomes text, then json(one).dump() quotes and
    // escapes that text as a JSON string. The file is joined by hand because a json object can't
    // hold the same key twice.
    const std::string one = fixture::section("1", "2").dump();
    const std::string two = fixture::section("5", "6", "再见").dump();
    const std::string text =
        "{\"title\":\"t\",\"subtitle\":\"s\",\"section_1\":" + json(one).dump() +
        ",\"section_1\":" + json(two).dump() + "}";
    const StudyFileReader reader(text);
    // Title, subtitle and one distinct section key: 3 - 2 = 1. Counting the repeat would give 2
    // and a missing section_2.
    EXPECT_EQ(reader.section_count(), 1);
    EXPECT_EQ(reader.read_sections()[0].vidad, "再见");
}

}  // namespace
