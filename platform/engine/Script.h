#pragma once
// A driver script: one command per line, read whole before anything runs.
//
//   frames N                      run N frames
//   wait SECONDS                  run frames until that much real time has passed
//   tap PATH                      pointer down and up at the object's screen position
//   press PATH / release PATH     pointer down / up there
//   drag PATH DX DY               down there, move by DX, DY screen pixels, up
//   key NAME                      key down, then up ("Escape" is the Back key; an unknown
//                                 name is malformed, Input::is_known_key)
//   type PATH TEXT                types TEXT into the object's text input
//   expect scene NAME
//   expect active PATH / expect inactive PATH
//   expect text PATH TEXT
//   expect pref KEY VALUE
//   wait-until scene NAME [SECONDS]
//   wait-until active PATH [SECONDS]   (default limit: 10 s)
//   wait-until inactive PATH [SECONDS] (the object exists and is inactive)
//   dump FILE                     the object tree as JSON
//   screenshot FILE               the current frame as PNG (needs a screenshot writer)
//   # comment
//
// Arguments are separated by blanks; one holding blanks is written in double quotes, with \"
// and \\ for a quote and a backslash inside. The last argument of type, expect text and expect pref
// (TEXT, VALUE) is the rest of the line unless quoted. PATH: see ObjectPath.h. "Active" means
// active in the hierarchy (the object and every parent); pointer commands and type need an
// active object.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxScriptFrames = 1'000'000;
inline constexpr double kMaxScriptSeconds = 3600.0;
inline constexpr double kDefaultWaitUntilSeconds = 10.0;

struct ScriptCommand {
    enum class Kind {
        frames,
        wait,
        tap,
        press,
        release,
        drag,
        key,
        type,
        expect_scene,
        expect_active,
        expect_inactive,
        expect_text,
        expect_pref,
        wait_until_scene,
        wait_until_active,
        wait_until_inactive,
        dump,
        screenshot,
    };
    Kind kind;
    int line = 0;
    std::string source;  // the line as written
    std::string target;  // PATH, scene NAME, key NAME, pref KEY or FILE
    std::string text;    // TEXT or VALUE
    double amount = 0;   // frames, seconds or a wait-until limit
    double dx = 0;
    double dy = 0;
};

class Script {
  public:
    // Throws ScriptError "origin:line: what is wrong".
    static Script parse(std::string_view text, std::string origin);
    static Script from_file(const std::filesystem::path& file);

    const std::string& origin() const { return origin_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

  private:
    std::string origin_;
    std::vector<ScriptCommand> commands_;
};

}  // namespace engine
