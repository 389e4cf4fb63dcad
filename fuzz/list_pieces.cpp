// A content list cut into pieces parsed apart must read exactly as the whole text: the same
// elements, or an error for both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clips/ContentListElements.h"
#include "clips/vesk_CatalogueError.h"

namespace {

struct Reading {
    std::vector<std::string> objects;
    bool all_objects;
};

// What a reading holds, kept apart from the parser it came from (the next reading may reuse it).
std::optional<Reading> read(std::string_view text, std::size_t min_piece_bytes) {
    try {
        const ContentListElements list = parse_content_list_elements(text, 0, min_piece_bytes);
        Reading reading{{}, list.all_objects};
        for (const auto& object : list.objects)
            reading.objects.push_back(simdjson::minify(object));
        return reading;
    } catch (const vesk_CatalogueError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto whole = read(text, SIZE_MAX);
    const auto pieces = read(text, 1);
    if (whole.has_value() != pieces.has_value()) std::abort();
    if (whole && (whole->objects != pieces->objects || whole->all_objects != pieces->all_objects))
        std::abort();
    return 0;
}
