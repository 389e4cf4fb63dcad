/*
 * Turns script text into a list of ScriptCommand values without running any of them. Script::parse
 * splits the text into lines and hands each one that is neither blank nor a comment to parse_line,
 * which reads a command name and pulls its arguments from an Arguments cursor. The helpers report
 * bad input as std::invalid_argument; parse catches that and rethrows it as a ScriptError with
 * origin, line number and line text. The first bad line ends the parse, so a caller gets a
 * complete script or none.
 */
#include "platform/engine/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/Input.h"

namespace engine {
namespace {

// Counting '\r' as a blank makes files with CRLF line ends parse like those with LF.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the arguments of one line from left to right.
class Arguments {
  public:
    // Only a view is kept, so the line's text must outlive this object.
    explicit Arguments(std::string_view text) : text_(text) {}

    // Skips blanks first, so trailing blanks do not count as one more argument.
    bool at_end() {
        skip_blanks();
        return pos_ >= text_.size();
    }

    // A quote is special only as the first character of an argument: ab"c is returned as it
    // stands, while "a b" goes through quoted(). Missing input throws, but an argument written as
    // "" yields an empty string.
    std::string token(const char* what) {
        skip_blanks();
        if (pos_ >= text_.size()) throw std::invalid_argument(fmt::format("{} is missing", what));
        if (text_[pos_] == '"') return quoted();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !is_blank(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // The rest of the line as one argument (or one quoted argument).
    std::string rest(const char* what) {
        skip_blanks();
        if (pos_ >= text_.size()) throw std::invalid_argument(fmt::format("{} is missing", what));
        if (text_[pos_] == '"') return quoted();
        std::string_view rest = text_.substr(pos_);
        // Blanks inside the text are kept and only those at the end are dropped, so an unquoted
        // argument that must end in a blank has to be quoted.
        while (!rest.empty() && is_blank(rest.back()))
            rest.remove_suffix(1);
        // Marks the whole line as consumed; otherwise the check for leftover arguments in
        // parse_line would refuse it.
        pos_ = text_.size();
        return std::string(rest);
    }

  private:
    void skip_blanks() {
        while (pos_ < text_.size() && is_blank(text_[pos_]))
            ++pos_;
    }

    // Expects pos_ on the opening quote and leaves it just after the closing one.
    std::string quoted() {
        ++pos_;
        std::string value;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                // Refuses input such as "a"b, which would otherwise split silently into two
                // arguments.
                if (pos_ < text_.size() && !is_blank(text_[pos_]))
                    throw std::invalid_argument("a closing quote must end its argument");
                return value;
            }
            // A backslash escapes only a quote or another backslash. Before any other character it
            // is kept, so "a\nb" holds a backslash and an n, not a line break.
            if (c == '\\' && pos_ < text_.size() && (text_[pos_] == '"' || text_[pos_] == '\\'))
                value.push_back(text_[pos_++]);
            else
                value.push_back(c);
        }
        throw std::invalid_argument("a quote is not closed");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The whole text must be consumed, so "1.5s" gives no value. from_chars also accepts "inf" and
// "nan", which the isfinite check turns away.
std::optional<double> parse_number(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Both bounds are inclusive, and the message quotes the text as written in the script.
double number_in(const std::string& text, const char* what, double min, double max) {
    const auto value = parse_number(text);
    if (!value || *value < min || *value > max)
        throw std::invalid_argument(
            fmt::format("{} must be a number from {} to {}, not \"{}\"", what, min, max, text));
    return *value;
}

// Parsing as int stops at the point in "2.5", which leaves characters over and is refused. A value
// too large for int is reported through ec.
int whole_number(const std::string& text, const char* what, int min, int max) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < min ||
        value > max)
        throw std::invalid_argument(fmt::format(
            "{} must be a whole number from {} to {}, not \"{}\"", what, min, max, text));
    return value;
}

using Kind = ScriptCommand::Kind;

void parse_wait_until(Arguments& args, ScriptCommand& command) {
    const std::string what = args.token("what to wait for (scene, active or inactive)");
    if (what == "scene")
        command.kind = Kind::wait_until_scene;
    else if (what == "active")
        command.kind = Kind::wait_until_active;
    else if (what == "inactive")
        command.kind = Kind::wait_until_inactive;
    else
        throw std::invalid_argument(
            fmt::format("wait-until takes scene, active or inactive, not \"{}\"", what));
    command.target = args.token(what == "scene" ? "the scene NAME" : "the PATH");
    // The default stands unless another argument follows; an explicit 0 is allowed and asks for a
    // check without waiting.
    command.amount = kDefaultWaitUntilSeconds;
    if (!args.at_end())
        command.amount = number_in(args.token("SECONDS"), "SECONDS", 0.0, kMaxScriptSeconds);
}

// Commands whose last argument is a TEXT or VALUE after one name.
void name_and_text(Arguments& args, ScriptCommand& command, Kind kind, const char* name,
                   const char* text) {
    command.kind = kind;
    command.target = args.token(name);
    command.text = args.rest(text);
}

// Each branch sets both the kind and the target. The text and pref forms take the rest of the
// line, so their last argument may hold blanks without quotes.
void parse_expect(Arguments& args, ScriptCommand& command) {
    const std::string what = args.token("what to expect (scene, active, inactive, text, pref)");
    if (what == "scene") {
        command.kind = Kind::expect_scene;
        command.target = args.token("the scene NAME");
    } else if (what == "active" || what == "inactive") {
        command.kind = what == "active" ? Kind::expect_active : Kind::expect_inactive;
        command.target = args.token("the PATH");
    } else if (what == "text") {
        name_and_text(args, command, Kind::expect_text, "the PATH", "the TEXT");
    } else if (what == "pref") {
        name_and_text(args, command, Kind::expect_pref, "the pref KEY", "the VALUE");
    } else {
        throw std::invalid_argument(
            fmt::format("expect takes scene, active, inactive, text or pref, not \"{}\"", what));
    }
}

// Expects a line whose first character is neither blank nor '#', as parse() passes it.
// ScriptCommand::kind has no initial value, so every branch here must set it or throw; a new
// command has to do the same.
ScriptCommand parse_line(std::string_view line, int number) {
    Arguments args(line);
    ScriptCommand command;
    command.line = number;
    command.source = std::string(line);
    while (!command.source.empty() && is_blank(command.source.back()))
        command.source.pop_back();
    const std::string name = args.token("a command");
    if (name == "frames") {
        command.kind = Kind::frames;
        // The count is stored in a double, which holds every whole number up to kMaxScriptFrames
        // exactly, so the driver can cast it back without loss.
        command.amount = whole_number(args.token("N"), "N", 0, kMaxScriptFrames);
    } else if (name == "wait") {
        command.kind = Kind::wait;
        command.amount = number_in(args.token("SECONDS"), "SECONDS", 0.0, kMaxScriptSeconds);
    } else if (name == "tap" || name == "press" || name == "release") {
        command.kind = name == "tap" ? Kind::tap : name == "press" ? Kind::press : Kind::release;
        command.target = args.token("the PATH");
    } else if (name == "drag") {
        command.kind = Kind::drag;
        command.target = args.token("the PATH");
        command.dx = number_in(args.token("DX"), "DX", -1e6, 1e6);
        command.dy = number_in(args.token("DY"), "DY", -1e6, 1e6);
    } else if (name == "key") {
        command.kind = Kind::key;
        command.target = args.token("the key NAME");
        // A mistyped key would press nothing and let the script pass.
        if (!Input::is_known_key(command.target))
            throw std::invalid_argument(fmt::format("unknown key \"{}\" (keys: {})", command.target,
                                                    Input::known_key_names()));
    } else if (name == "type") {
        name_and_text(args, command, Kind::type, "the PATH", "the TEXT");
    } else if (name == "expect") {
        parse_expect(args, command);
    } else if (name == "wait-until") {
        parse_wait_until(args, command);
    } else if (name == "dump" || name == "screenshot") {
        command.kind = name == "dump" ? Kind::dump : Kind::screenshot;
        command.target = args.token("the FILE");
    } else {
        throw std::invalid_argument(fmt::format("unknown command \"{}\"", name));
    }
    // One check here serves all commands: whatever a branch did not consume is an error, such as
    // the 5 in "frames 3 5".
    if (!args.at_end())
        throw std::invalid_argument(
            "too many arguments (write an argument with blanks in double quotes)");
    // token() accepts "" as an argument, so an empty target is caught here. Only frames and wait
    // have no target; an empty TEXT or VALUE stays legal.
    if (command.target.empty() && command.kind != Kind::frames && command.kind != Kind::wait)
        throw std::invalid_argument("an empty name or path");
    return command;
}

}  // namespace

Script Script::parse(std::string_view text, std::string origin) {
    Script script;
    script.origin_ = std::move(origin);
    int number = 0;
    std::size_t start = 0;
    // A last line without a newline ends at text.size(), which puts start one past the size and
    // stops the loop. Text ending in a newline yields one more empty line, which is skipped.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        // Counted before lines are skipped, so the numbers in messages match those in an editor.
        ++number;
        start = end + 1;
        std::size_t first = 0;
        while (first < line.size() && is_blank(line[first]))
            ++first;
        // A '#' starts a comment only as the first character that is not blank; later in a line it
        // belongs to an argument.
        if (first == line.size() || line[first] == '#') continue;
        try {
            script.commands_.push_back(parse_line(line.substr(first), number));
        } catch (const std::invalid_argument& e) {
            throw ScriptError(
                fmt::format("{}:{}: {}: {}", script.origin_, number, line.substr(first), e.what()));
        }
    }
    return script;
}

Script Script::from_file(const std::filesystem::path& file) {
    std::error_code ec;
    // On some platforms a folder can be opened as a stream and then yields no text, which would
    // pass as an empty script. The error code overload keeps a missing path from throwing here,
    // leaving it to the open check below.
    if (std::filesystem::is_directory(file, ec))
        throw ScriptError(fmt::format("script {} is a folder, not a file", file.string()));
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError(fmt::format("script {} cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

}  // namespace engine
