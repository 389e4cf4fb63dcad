#pragma once
// A text sent to a machine-translation web endpoint and the translation it answers. The
// endpoint's base address is the setting "translate_host" (shipped empty: then every request
// fails as a request error and the last translation stays). The request is
// host + "/translate_a/single?client=gtx&sl=SOURCE&tl=TARGET&dt=t&q=TEXT", the codes and the
// text percent-encoded; the translation is element [0][0][0] of the JSON answer. A failed
// request or an answer of another shape changes nothing. Nothing in the app starts a
// translation; the request ends with the component.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Translate : public engine::Component {
  public:
    static constexpr const char* kHostSetting = "translate_host";
    static constexpr const char* kPath = "/translate_a/single";
    static constexpr const char* kAutoSource = "auto";
    static constexpr const char* kChinese = "cn";
    static constexpr const char* kEnglish = "en";

    bool isDebug = true;
    std::string translatedText;

    // From Chinese to English; ends when the answer has come (or the request failed).
    engine::Routine IEnum_go_translate(std::string in_str);
    // One request; the source language is detected by the endpoint in the first form.
    engine::Routine Process(std::string targetLang, std::string sourceText);
    engine::Routine Process(std::string sourceLang, std::string targetLang, std::string sourceText);
    const std::string& get_translated_result() const { return translatedText; }

    // The request's address for the current settings.
    static std::string request_url(const std::string& sourceLang, const std::string& targetLang,
                                   const std::string& sourceText);
};
