#pragma once
// Splitting a text at a one-character separator: every piece loses its leading white space, the
// last also its trailing white space; white space before a separator stays in its piece, two
// separators in a row give an empty piece, a separator at the end an empty last piece, and a text
// without the separator gives nothing (not a one-piece array). Stateless.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class String_works {
  public:
    // `separator` is one character (UTF-8); an empty separator is std::invalid_argument.
    static std::optional<std::vector<std::string>> get_divided_strs(std::string_view text,
                                                                    std::string_view separator);
    // The same pieces as views into `text` (for readers that split large lists).
    static std::optional<std::vector<std::string_view>> get_divided_views(
        std::string_view text, std::string_view separator);
    // The same into `pieces` (cleared first, capacity kept); false and no pieces when `text`
    // does not contain the separator.
    static bool get_divided_views(std::string_view text, std::string_view separator,
                                  std::vector<std::string_view>& pieces);
    // Every two blanks in a row become one, scanning left to right without overlap, as one
    // replace-all of "  " by " " does ("    " gives "  ").
    static std::string halve_double_blanks(std::string_view text);
    static std::vector<std::string> stringArray_to_arrayList(const std::vector<std::string>& array);
    static std::vector<std::string> Arraylist_to_stringArray(const std::vector<std::string>& list);
};
