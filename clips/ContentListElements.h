#pragma once
// The elements of a clip content list as parsed JSON objects. A large list is cut between
// elements and its pieces parsed at once by several threads; a list whose cut pieces do not all
// parse is parsed whole, so the result (and the error) is always that of the whole text.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <simdjson.h>

struct ContentListElements {
    // In list order, up to the first element that is no object.
    std::vector<simdjson::dom::object> objects;
    bool all_objects = true;
    // The parsed documents the objects lie in (a large list's pieces; none for a list parsed on
    // the caller's thread, whose parser keeps it until the thread parses another list).
    std::shared_ptr<void> documents;
};

// A piece is parsed by a thread of its own only when it is at least this long.
constexpr std::size_t content_list_piece_bytes = 256 * 1024;

// `room`: bytes after the text that may be read. vesk_CatalogueError when the text is no valid
// JSON or no array.
ContentListElements parse_content_list_elements(
    std::string_view text, std::size_t room,
    std::size_t min_piece_bytes = content_list_piece_bytes);
