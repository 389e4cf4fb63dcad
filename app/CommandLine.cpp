/*
 * Turns the argument list into an AppOptions, or throws a CommandLineError carrying the message
 * for the user. One loop splits each argument into a name and an optional inline value, then a
 * chain of name tests passes it to one of two helpers, one for options with a value and one for
 * flags. Values with a fixed form are checked as they are read, while the one rule that joins two
 * options waits until the loop is over. The name lists used in the error messages also fill the
 * usage text.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/services/PlatformInfo.h"
#include "platform/video/Backend.h"

namespace app {
namespace {

constexpr long long kMaxFrames = 1'000'000'000LL;

using OPERATE = Pelto_Statics::OPERATE_MODE;
// parse_operate_mode and operate_mode_names both work from this table. The usage text explains the
// modes in this order, so a new or moved row needs that text changed as well.
constexpr std::pair<std::string_view, OPERATE> kOperateModes[] = {
    {"release", OPERATE::RELEASE},
    {"pc-upload", OPERATE::TEST_AND_UPLOAD_IN_PC},
    {"editor-test", OPERATE::TEST_ONE_IN_EDITOR},
};

// The whole text has to be the number. from_chars takes no leading space or plus sign, and the
// pointer test refuses leftovers: "12" gives 12, while "12x", " 12", "+12" and "" give nullopt. A
// number too large for T is refused through r.ec.
template <class T>
std::optional<T> parse_whole(std::string_view text) {
    T value{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Follows the same whole-text rule for decimals. from_chars accepts "inf" and "nan", so isfinite
// is needed to turn them away.
std::optional<double> parse_real(std::string_view text) {
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Splits at the first small x: "720x1280" gives 720 and 1280. In "720x1280x2" the second part is
// "1280x2", which parse_whole refuses, and "720x" fails on its empty second part. Each failure
// falls through to the one message at the end.
std::pair<int, int> parse_screen(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x != std::string::npos) {
        const auto w = parse_whole<int>(std::string_view(text).substr(0, x));
        const auto h = parse_whole<int>(std::string_view(text).substr(x + 1));
        if (w && h && *w >= 1 && *h >= 1 && *w <= kMaxScreenSide && *h <= kMaxScreenSide)
            return {*w, *h};
    }
    throw CommandLineError(
        fmt::format("--screen takes WIDTHxHEIGHT in pixels (1 to {}), such as 720x1280, not \"{}\"",
                    kMaxScreenSide, text));
}

// The first "=" ends the key, so a text value may hold more of them: "a=b=c" puts "b=c" under "a".
// The value may be empty, the key may not.
PrefAssignment parse_pref(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0)
        throw CommandLineError(
            fmt::format("--set-pref takes KEY=VALUE, KEY:int=N or KEY:float=X, not \"{}\"", text));
    std::string key = text.substr(0, eq);
    const std::string value = text.substr(eq + 1);
    // The key must be longer than the suffix so that something is left of it. ":int=5" is
    // therefore text under the key ":int", not a number under an empty key.
    const auto has_suffix = [&](std::string_view suffix) {
        return key.size() > suffix.size() && key.ends_with(suffix);
    };
    if (has_suffix(":int")) {
        // Cuts the 4 characters of ":int" before the value is parsed, since the error message adds
        // the suffix to the bare key itself.
        key.resize(key.size() - 4);
        // Parsed as int although PrefValue holds a long long, so a number outside int's range is
        // refused here and not cut short in write_prefs.
        const auto n = parse_whole<int>(value);
        if (!n)
            throw CommandLineError(
                fmt::format("--set-pref {}:int needs a whole number, not \"{}\"", key, value));
        return {key, engine::PrefValue(static_cast<long long>(*n))};
    }
    if (has_suffix(":float")) {
        key.resize(key.size() - 6);
        const auto x = parse_real(value);
        // write_prefs narrows the number to float. 1e39 is finite as a double but above float's
        // largest value, about 3.4e38, so it has to be stopped here.
        if (!x || std::fabs(*x) > std::numeric_limits<float>::max())
            throw CommandLineError(
                fmt::format("--set-pref {}:float needs a number, not \"{}\"", key, value));
        return {key, engine::PrefValue(*x)};
    }
    return {key, engine::PrefValue(value)};
}

}  // namespace

// The match is exact and minds case: "Release" gives nullopt.
std::optional<Pelto_Statics::OPERATE_MODE> parse_operate_mode(std::string_view name) {
    for (const auto& [text, mode] : kOperateModes)
        if (text == name) return mode;
    return std::nullopt;
}

// The separator goes in front of each name but the first, which gives "release, pc-upload,
// editor-test".
std::string operate_mode_names() {
    std::string names;
    for (const auto& [text, mode] : kOperateModes)
        names += (names.empty() ? "" : ", ") + std::string(text);
    return names;
}

// An option given twice keeps its last value; --set-pref is the exception and collects them all.
AppOptions parse_command_line(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inline_value;
        // Only names with two dashes are split, so "-h=1" stays whole and ends up unknown. The
        // split is at the first "=": "--set-pref=a=b" leaves the value "a=b" for parse_pref.
        if (name.starts_with("--")) {
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                inline_value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        // Moves i past the argument it takes, so a branch must call it just once. The next
        // argument is taken whatever it looks like: "--scene --headless" makes "--headless" the
        // scene name. After "--scene=" the inline value is present but empty, and the next
        // argument is left alone.
        const auto value = [&]() -> std::string {
            if (inline_value) return *inline_value;
            if (i + 1 >= args.size()) throw CommandLineError(fmt::format("{} needs a value", name));
            return args[++i];
        };
        // An inline value is an error and not ignored, so "--headless=false" cannot pass for a way
        // to switch the flag off.
        const auto flag = [&](bool& target) {
            if (inline_value) throw CommandLineError(fmt::format("{} takes no value", name));
            target = true;
        };
        // Does not end the loop: a wrong argument after --help is still reported in place of the
        // help.
        if (name == "--help" || name == "-h") {
            flag(options.help);
        } else if (name == "--headless") {
            flag(options.headless);
        } else if (name == "--fast-clock") {
            flag(options.fast_clock);
        } else if (name == "--editor") {
            flag(options.editor);
        } else if (name == "--maker-mode") {
            flag(options.maker_mode);
        } else if (name == "--settings") {
            options.settings_file = value();
        } else if (name == "--platform") {
            const std::string kind = value();
            if (!services::parse_platform_kind(kind))
                throw CommandLineError(fmt::format("--platform takes one of {}, not \"{}\"",
                                                   services::platform_kind_names(), kind));
            options.platform = kind;
        } else if (name == "--video") {
            const std::string kind = value();
            if (!video::parse_backend_kind(kind))
                throw CommandLineError(fmt::format("--video takes one of {}, not \"{}\"",
                                                   video::backend_kind_names(), kind));
            options.video = kind;
        } else if (name == "--operate-mode") {
            const std::string mode = value();
            options.operate_mode = parse_operate_mode(mode);
            if (!options.operate_mode)
                throw CommandLineError(fmt::format("--operate-mode takes one of {}, not \"{}\"",
                                                   operate_mode_names(), mode));
        } else if (name == "--lang") {
            const std::string language = value();
            if (language.empty()) throw CommandLineError("--lang needs a language");
            // Keeps what parse_system_language returns, whereas --platform and --video keep the
            // text as typed.
            options.language = services::parse_system_language(language);
            if (!options.language)
                throw CommandLineError(fmt::format("--lang takes one of {}, not \"{}\"",
                                                   services::system_language_names(), language));
        } else if (name == "--screen") {
            // parse_screen returns both sides or throws, so width and height are set together.
            std::tie(options.screen_width, options.screen_height) = parse_screen(value());
        } else if (name == "--data-dir") {
            options.data_dir = value();
            if (options.data_dir->empty()) throw CommandLineError("--data-dir needs a folder");
        } else if (name == "--set-pref") {
            options.prefs.push_back(parse_pref(value()));
        } else if (name == "--script") {
            options.script = value();
        } else if (name == "--push") {
            options.push = value();
            if (options.push->empty()) throw CommandLineError("--push needs a file");
        } else if (name == "--scene") {
            options.scene = value();
            // Whether the scene exists is settled in run_app, once the scenes are registered.
            if (options.scene->empty()) throw CommandLineError("--scene needs a scene name");
        } else if (name == "--screenshot") {
            options.screenshot = value();
            if (options.screenshot->empty()) throw CommandLineError("--screenshot needs a file");
        } else if (name == "--frames") {
            const std::string text = value();
            const auto n = parse_whole<long long>(text);
            // Both ends count as valid: 1 and 1000000000 pass, 0 and 1000000001 do not.
            if (!n || *n < 1 || *n > kMaxFrames)
                throw CommandLineError(fmt::format(
                    "--frames takes a whole number from 1 to {}, not \"{}\"", kMaxFrames, text));
            options.frames = *n;
        } else {
            // Shows args[i] because `name` has lost its "=value" part by now.
            throw CommandLineError(fmt::format("unknown argument \"{}\"", args[i]));
        }
    }
    // Checked after the loop so the two flags may come in either order. It looks at the flag
    // alone; an editor setting in the file does not satisfy it.
    if (options.maker_mode && !options.editor)
        throw CommandLineError("--maker-mode needs --editor (the presenter is a makers' tool)");
    return options;
}

// The four {} are filled in order by the arguments at the end, so a new one needs its argument at
// the matching place.
std::string usage_text() {
    return fmt::format(
        "usage: app [options]\n"
        "  --settings FILE      settings file instead of the shipped one (also VESK_SETTINGS)\n"
        "  --platform KIND      one of {}\n"
        "  --lang LANGUAGE      system language: {} (without it, the\n"
        "                       locale's: LC_ALL, LC_MESSAGES, LANG)\n"
        "  --screen WxH         screen size in pixels, such as 720x1280\n"
        "  --data-dir DIR       persistent data folder\n"
        "  --set-pref KEY=TEXT  write a preference before the first scene starts (repeatable;\n"
        "                       KEY:int=N and KEY:float=X for numbers)\n"
        "  --editor             run as the makers' editor build\n"
        "  --operate-mode MODE  with --editor: where the advert list, videos and study files\n"
        "                       come from: {} (downloaded packages, the\n"
        "                       default; the makers' PC folders, with the advert upload; the\n"
        "                       one built-in test advert)\n"
        "  --maker-mode         with --editor: clips open in the presenter for screen\n"
        "                       recording instead of the clip study\n"
        "  --video ENGINE       how videos play: {} (mpv decodes; simulated only\n"
        "                       keeps time)\n"
        "  --headless           run without a window\n"
        "  --script FILE        run a driver script, then exit: 0 when every expect held,\n"
        "                       1 when one failed, 2 when the script is malformed\n"
        "  --scene NAME         open that scene instead of the first one\n"
        "  --push FILE          open the notification whose additional data (a JSON object)\n"
        "                       FILE holds, once the app has started its push client\n"
        "  --fast-clock         advance 1/60 s per frame as fast as frames run\n"
        "  --frames N           stop after N frames\n"
        "  --screenshot FILE    write the last frame as PNG when the run ends\n"
        "                       (drawn off-screen when headless)\n"
        "  --help               this text\n",
        services::platform_kind_names(), services::system_language_names(), operate_mode_names(),
        video::backend_kind_names());
}

}  // namespace app
