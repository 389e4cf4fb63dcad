/*
 * Parsing sits in a static function that reports failure as an empty optional, which the start
 * coroutine turns into a warning.
 */
#include "core/JSon_testtest.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"

std::optional<std::string> JSon_testtest::read_chinese(const std::string& text) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which is no
    // object and so fails the next test.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find(kKey);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

void JSon_testtest::on_start() {
    start_routine(IEnum_read());
}

engine::Routine JSon_testtest::IEnum_read() {
    co_await engine::wait_seconds(kDelaySeconds);
    str = std::string(base::trim(str));
    if (const auto chinese = read_chinese(str))
        base::log_info(*chinese);
    else
        base::log_warning("JSON test: the text is no JSON object with a text under \"chinese\"");
}
