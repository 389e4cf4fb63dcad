#pragma once
// The engine's log: one line per message with a level, written to stderr. Tests install a
// LogCapture to read what was logged. Callers never log secrets or request bodies. log() may be
// called from any thread (the makers' server logs from its workers); a capture's lines are read
// once those threads are done.
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class LogLevel { debug = 0, info = 1, warning = 2, error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

void log(LogLevel level, std::string_view text);
inline void log_debug(std::string_view text) {
    log(LogLevel::debug, text);
}
inline void log_info(std::string_view text) {
    log(LogLevel::info, text);
}
inline void log_warning(std::string_view text) {
    log(LogLevel::warning, text);
}
inline void log_error(std::string_view text) {
    log(LogLevel::error, text);
}

// Lines below this level are not written to stderr (captures still see every line).
void set_log_min_level(LogLevel level);
LogLevel log_min_level();

// Collects every line logged while it lives (nested captures each see every line).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    friend void log(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

}  // namespace base
