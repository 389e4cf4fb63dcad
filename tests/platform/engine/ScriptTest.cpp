/*
 * Checks how script text becomes a list of commands, how bad lines are reported, and how object
 * paths in such commands find their objects. Parsing needs no engine, so those tests compare the
 * fields of the commands directly; the path test builds a small tree with repeated names and
 * inactive objects. A fault anywhere in a script throws ScriptError instead of giving a partial
 * script.
 */
#include "platform/engine/Script.h"

#include <gtest/gtest.h>

#include <fstream>

#include "EngineTestSupport.h"
#include "platform/engine/ObjectPath.h"

namespace {

using engine::Script;
using engine::ScriptError;
using Kind = engine::ScriptCommand::Kind;

TEST(ScriptParse, EveryCommandWithQuotesAndRestOfLineArguments) {
    // The raw string has its own delimiter because the text contains a closing bracket followed by
    // a quote, which would end a plain raw string early.
    const Script script = Script::parse(R"script(# a comment
frames 3
  wait 0.5

tap "UI Root/btn one"
press a/b
release a/b
drag list -10 25.5
key Escape
type name_input 안녕 하세요
expect scene "2_Study_vesk_pc (youtube_maker)"
expect active popup
expect inactive popup
expect text title "  padded \"x\" "
expect pref count 12
wait-until scene SELECTOR
wait-until active popup 2.5
dump out.json
screenshot "shots/first frame.png"
wait-until inactive popup 3
)script",
                                        "t.txt");
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(c[0].kind, Kind::frames);
    EXPECT_EQ(c[0].amount, 3);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].kind, Kind::wait);
    EXPECT_EQ(c[1].amount, 0.5);
    EXPECT_EQ(c[2].target, "UI Root/btn one");
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[5].kind, Kind::drag);
    EXPECT_EQ(c[5].dx, -10);
    EXPECT_EQ(c[5].dy, 25.5);
    // The last argument takes the rest of the line, so the space inside needs no quotes.
    EXPECT_EQ(c[7].text, "안녕 하세요");
    EXPECT_EQ(c[8].target, "2_Study_vesk_pc (youtube_maker)");
    // Quotes keep the outer spaces, and a backslash puts a quote inside the text.
    EXPECT_EQ(c[11].text, "  padded \"x\" ");
    EXPECT_EQ(c[12].kind, Kind::expect_pref);
    EXPECT_EQ(c[12].target, "count");
    EXPECT_EQ(c[12].text, "12");
    // No seconds were given on this line, so the default applies.
    EXPECT_EQ(c[13].amount, engine::kDefaultWaitUntilSeconds);
    EXPECT_EQ(c[14].kind, Kind::wait_until_active);
    EXPECT_EQ(c[14].amount, 2.5);
    EXPECT_EQ(c[15].kind, Kind::dump);
    EXPECT_EQ(c[15].source, "dump out.json");
    EXPECT_EQ(c[17].kind, Kind::wait_until_inactive);
    EXPECT_EQ(c[17].target, "popup");
    EXPECT_EQ(c[17].amount, 3);
    EXPECT_EQ(c[16].kind, Kind::screenshot);
    EXPECT_EQ(c[16].target, "shots/first frame.png");
}

TEST(ScriptParse, MalformedLinesNameTheLineAndTheFault) {
    // Each line is malformed in one way. The bounds count as well: too large a number gets the
    // same message as one that is no number at all.
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"jump 3", "unknown command"},
        {"frames", "N is missing"},
        {"frames -1", "whole number"},
        {"frames 2.5", "whole number"},
        {"frames 99999999999", "whole number"},
        {"wait soon", "SECONDS must be a number"},
        {"wait nan", "SECONDS must be a number"},
        {"wait 100000", "SECONDS must be a number"},
        {"tap UI Root", "too many arguments"},
        {"tap \"open", "not closed"},
        {"tap \"a\"b", "closing quote"},
        {"tap \"\"", "empty name"},
        {"drag x 1", "DY is missing"},
        {"expect colour x", "expect takes"},
        {"expect text title", "TEXT is missing"},
        {"wait-until focus x", "wait-until takes"},
        {"wait-until scene A 1 2", "too many arguments"},
        {"key", "NAME is missing"},
        {"key Esc", "unknown key \"Esc\" (keys: A to Z, 0 to 9, Escape, Return"},
        {"key escape", "unknown key \"escape\""},
        {"key F13", "unknown key"},
    };
    for (const auto& c : cases) {
        try {
            // A good line and a comment come first, so the bad line is the third and the message
            // has to say "bad.txt:3:".
            Script::parse(std::string("frames 1\n# ok\n") + c.line + "\n", "bad.txt");
            // Reached only when parsing did not throw; without it an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const ScriptError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("bad.txt:3:"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

TEST(ScriptParse, UnreadableFilesAreScriptErrors) {
    testkit::TempFolder dir;
    EXPECT_THROW(Script::from_file(dir.path() / "none.txt"), ScriptError);
    // A folder is no script either, even though the path exists.
    EXPECT_THROW(Script::from_file(dir.path()), ScriptError);
    { std::ofstream(dir.path() / "crlf.txt") << "frames 1\r\nexpect scene a\r\n"; }
    const Script script = Script::from_file(dir.path() / "crlf.txt");
    ASSERT_EQ(script.commands().size(), 2u);
    // The carriage return of a Windows line ending must not become part of the name.
    EXPECT_EQ(script.commands()[1].target, "a");
}

class ObjectPaths : public enginetest::EngineTest {};

TEST_F(ObjectPaths, SlashPathsFromARootAndBareNamesAnywhereInactiveIncluded) {
    auto& e = engine_;
    engine::GameObject& ui = e.create_object("UI Root");
    engine::GameObject& first = e.create_object("row", &ui);
    engine::GameObject& second = e.create_object("row", &ui);
    // The search cannot stop at the first matching "row", which has no label: it has to go on to
    // the second.
    engine::GameObject& label = e.create_object("label", &second);  // only under the second row
    ui.set_active(false);
    engine::GameObject& other = e.create_object("label");

    EXPECT_EQ(engine::resolve_object_path(e, "UI Root/row/label"), &label);
    // A leading slash changes nothing, and among siblings of one name the first wins.
    EXPECT_EQ(engine::resolve_object_path(e, "/UI Root/row"), &first);
    EXPECT_EQ(engine::resolve_object_path(e, "label"), &label);  // inactive, but first in order
    EXPECT_EQ(engine::resolve_object_path(e, "row/label"), nullptr);  // paths start at a root
    // Two slashes together, or one at the end, leave an empty name that matches nothing.
    EXPECT_EQ(engine::resolve_object_path(e, "UI Root//row"), nullptr);
    EXPECT_EQ(engine::resolve_object_path(e, "UI Root/row/"), nullptr);
    EXPECT_EQ(engine::resolve_object_path(e, ""), nullptr);
    EXPECT_EQ(e.find("label"), &other);  // the engine's own find skips inactive objects
}

}  // namespace
