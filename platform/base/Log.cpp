/*
 * Hands each message first to the live captures and then, if its level is high enough, to stderr.
 * Captures add themselves to a shared list when built and leave it when destroyed, so the list
 * holds only living ones; one mutex covers both the list and the writing.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace base {
namespace {

LogLevel g_min_level = LogLevel::info;
// The makers' server logs from its worker threads while the frame's thread logs too.
std::mutex g_mutex;
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "?";
}

}  // namespace

void log(LogLevel level, std::string_view text) {
    // Held through the whole call, so a capture cannot leave the list while a line is being added
    // to it.
    std::lock_guard lock(g_mutex);
    for (LogCapture* capture : captures())
        capture->lines_.push_back({level, std::string(text)});
    if (level < g_min_level) return;
    // A string_view need not end in NUL, so its length goes along as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()),
                 text.data());
}

void set_log_min_level(LogLevel level) {
    g_min_level = level;
}
LogLevel log_min_level() {
    return g_min_level;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    std::erase(captures(), this);
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

}  // namespace base
