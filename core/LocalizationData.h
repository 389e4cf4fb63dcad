#pragma once
// One language's localisation table: the language (the platform's name of it, "Korean") and
// its rows.
#include <string>
#include <string_view>

#include "core/CSVObject.h"

class LocalizationData {
  public:
    static constexpr std::string_view kMissingWarning = "There is localization error. CODE :";

    std::string language;
    CSVObject csv;

    // The text in `column` of the first row whose "CODE" is `code`; when there is no such row or
    // it has no value in that column, logs the warning and gives `fallback`.
    std::string GetValueByCode(std::string_view code, std::string_view fallback,
                               std::string_view column) const;
};
