/*
 * Requests a translation over HTTP and keeps the last one that could be read. The shorter entry
 * points wait on the three-argument Process, which checks the answer's shape before it touches
 * translatedText. Read the result after the routine has ended; since a failure keeps the earlier
 * text, the text alone does not tell whether the last request worked.
 */
#include "clips/Translate.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/codec/PercentEncoding.h"
#include "platform/http/Client.h"
#include "platform/http/Pending.h"

std::string Translate::request_url(const std::string& sourceLang, const std::string& targetLang,
                                   const std::string& sourceText) {
    std::string host = base::settings().get_string(kHostSetting);
    // kPath brings its own slash, so a host ending in "//" still gives one slash before the path,
    // not three.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return fmt::format("{}{}?client=gtx&sl={}&tl={}&dt=t&q={}", host, kPath,
                       codec::percent_encode(sourceLang), codec::percent_encode(targetLang),
                       codec::percent_encode(sourceText));
}

engine::Routine Translate::IEnum_go_translate(std::string in_str) {
    co_await Process(kChinese, kEnglish, std::move(in_str));
}

engine::Routine Translate::Process(std::string targetLang, std::string sourceText) {
    co_await Process(kAutoSource, std::move(targetLang), std::move(sourceText));
}

engine::Routine Translate::Process(std::string sourceLang, std::string targetLang,
                                   std::string sourceText) {
    const std::string url = request_url(sourceLang, targetLang, sourceText);
    // The query holds the learner's text: the log shows the endpoint only.
    base::log_debug(fmt::format("translate: {}", url.substr(0, url.find('?'))));
    http::Pending www = http::client(engine()).get(url);
    co_await http::wait(www);
    if (www.is_error()) {
        base::log_warning(fmt::format("translate: the request failed ({}, status {})", www.error(),
                                      www.status()));
        co_return;
    }
    // With exceptions switched off, a body that is no JSON gives a discarded value, which is no
    // array and fails the test below.
    const auto answer = nlohmann::json::parse(www.body(), nullptr, false);
    const auto is_nested_array = [](const nlohmann::json& j) { return j.is_array() && !j.empty(); };
    // Tested from the outside in, so element 0 is read only from a non-empty array: [[["hello"]]]
    // gives hello, while [[]] ends in the warning.
    if (!is_nested_array(answer) || !is_nested_array(answer[0]) || !is_nested_array(answer[0][0]) ||
        !answer[0][0][0].is_string()) {
        base::log_warning("translate: the answer holds no translation");
        co_return;
    }
    translatedText = answer[0][0][0].get<std::string>();
    if (isDebug) base::log_debug(fmt::format("translate: {}", translatedText));
}
