#pragma once
// A localisation table as read from its CSV text (CSVReader): the rows in file order, each a map
// from column name (the header's text) to a value that is an int, a float or a text. A row lacks
// the columns its line did not reach. A number reads back in plain decimal: "007" as "7",
// "1.50" as "1.5", never in exponent form.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVObject {
  public:
    using Value = std::variant<int, float, std::string>;
    using Row = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view kCodeColumn = "CODE";

    std::vector<Row> dict;

    // The first row whose "CODE" is the text `code`; a number there matches no code. Null when
    // there is none.
    const Row* GetDataByCode(std::string_view code) const;

    // A value as text, numbers in plain decimal.
    static std::string text_of(const Value& value);
};
