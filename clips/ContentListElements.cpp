#include "clips/ContentListElements.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "clips/vesk_CatalogueError.h"
#include "platform/engine/Parallel.h"

namespace {

// Parser and padded input buffer, reused so a list allocates (and faults in) them once.
struct ListParser {
    simdjson::dom::parser parser;
    std::vector<char> padded;

    // `room` bytes after the text may be read (spare capacity of the string that holds it):
    // enough for the parser's read-ahead, and the text is parsed where it lies.
    simdjson::simdjson_result<simdjson::dom::element> parse(std::string_view text,
                                                            std::size_t room) {
        if (room >= simdjson::SIMDJSON_PADDING)
            return parser.parse(text.data(), text.size(), false);
        padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
        std::copy(text.begin(), text.end(), padded.begin());
        return parser.parse(padded.data(), text.size(), false);
    }
};

// One piece of a cut list: its parser, and what the piece holds once parsed.
struct Piece {
    ListParser reader;
    std::vector<simdjson::dom::object> objects;
    bool parsed = false;
    bool all_objects = true;
};

// Pieces kept between lists, so their parsers' buffers are reused.
class PiecePool {
  public:
    std::vector<std::unique_ptr<Piece>> take(std::size_t n) {
        std::vector<std::unique_ptr<Piece>> pieces;
        {
            std::lock_guard lock(mutex_);
            while (pieces.size() < n && !free_.empty()) {
                pieces.push_back(std::move(free_.back()));
                free_.pop_back();
            }
        }
        while (pieces.size() < n)
            pieces.push_back(std::make_unique<Piece>());
        return pieces;
    }
    void give_back(std::vector<std::unique_ptr<Piece>> pieces) {
        std::lock_guard lock(mutex_);
        for (auto& piece : pieces)
            free_.push_back(std::move(piece));
    }

  private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Piece>> free_;
};

PiecePool& piece_pool() {
    static PiecePool pool;
    return pool;
}

// The pieces of one list, back to the pool when the list's records no longer need them.
struct HeldPieces {
    std::vector<std::unique_ptr<Piece>> pieces;
    ~HeldPieces() { piece_pool().give_back(std::move(pieces)); }
};

bool is_json_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text between the array's brackets, when the text is one array with nothing around it
// but white space.
std::optional<std::string_view> array_body(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_json_space(text[begin]))
        ++begin;
    while (end > begin && is_json_space(text[end - 1]))
        --end;
    if (end - begin < 2 || text[begin] != '[' || text[end - 1] != ']') return std::nullopt;
    return text.substr(begin + 1, end - begin - 2);
}

// Whether an element may start at body[at] (an object's "{" and, after white space, a quote)
// right after a previous element (a "}" before it, then a comma, white space between allowed).
// A quote cannot follow "{" inside a string but as its closing quote; a cut there makes a piece
// that fails to parse, and the list is then parsed whole.
bool starts_next_object(std::string_view body, std::size_t begin, std::size_t at) {
    std::size_t after = at + 1;
    while (after < body.size() && is_json_space(body[after]))
        ++after;
    if (after == body.size() || body[after] != '"') return false;
    std::size_t back = at;
    while (back > begin && is_json_space(body[back - 1]))
        --back;
    if (back == begin || body[back - 1] != ',') return false;
    --back;
    while (back > begin && is_json_space(body[back - 1]))
        --back;
    return back > begin && body[back - 1] == '}';
}

// Cuts an array's body into at most `count` runs of whole elements of about equal length,
// dropping the commas between runs.
std::vector<std::string_view> cut(std::string_view body, std::size_t count) {
    std::vector<std::string_view> runs;
    std::size_t begin = 0;
    for (std::size_t k = 1; k < count; ++k) {
        std::size_t at = std::max(begin + 1, body.size() * k / count);
        for (; (at = body.find('{', at)) != std::string_view::npos; ++at)
            if (starts_next_object(body, begin, at)) break;
        if (at == std::string_view::npos) break;
        // The run ends at the "}" before the comma.
        std::size_t end = body.rfind(',', at);
        while (is_json_space(body[end - 1]))
            --end;
        runs.push_back(body.substr(begin, end - begin));
        begin = at;
    }
    runs.push_back(body.substr(begin));
    return runs;
}

// Keeps the array's elements up to the first that is no object.
void collect(simdjson::dom::array elements, std::vector<simdjson::dom::object>& objects,
             bool& all_objects) {
    objects.clear();
    objects.reserve(elements.size());
    all_objects = true;
    for (simdjson::dom::element value : elements) {
        simdjson::dom::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            all_objects = false;
            return;
        }
        objects.push_back(object);
    }
}

// Parses one run as the array "[" + run + "]".
void parse_piece(std::string_view run, Piece& piece) {
    piece.parsed = false;
    std::vector<char>& text = piece.reader.padded;
    text.resize(run.size() + 2 + simdjson::SIMDJSON_PADDING);
    text[0] = '[';
    std::copy(run.begin(), run.end(), text.begin() + 1);
    text[run.size() + 1] = ']';
    simdjson::dom::array elements;
    if (piece.reader.parser.parse(text.data(), run.size() + 2, false).get_array().get(elements) !=
        simdjson::SUCCESS)
        return;
    collect(elements, piece.objects, piece.all_objects);
    piece.parsed = true;
}

// The elements from the pieces of a cut list; nullopt when a piece did not parse.
std::optional<ContentListElements> parse_cut(std::string_view body, std::size_t count) {
    const std::vector<std::string_view> runs = cut(body, count);
    if (runs.size() < 2) return std::nullopt;
    auto held = std::make_shared<HeldPieces>();
    held->pieces = piece_pool().take(runs.size());
    engine::for_each_range(runs.size(), 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end; ++k)
            parse_piece(runs[k], *held->pieces[k]);
    });
    ContentListElements list;
    std::size_t total = 0;
    for (const auto& piece : held->pieces) {
        if (!piece->parsed) return std::nullopt;
        total += piece->objects.size();
    }
    list.objects.reserve(total);
    for (const auto& piece : held->pieces) {
        list.objects.insert(list.objects.end(), piece->objects.begin(), piece->objects.end());
        if (!piece->all_objects) {
            list.all_objects = false;
            break;
        }
    }
    list.documents = std::move(held);
    return list;
}

ListParser& list_parser() {
    thread_local ListParser parser;
    return parser;
}

}  // namespace

ContentListElements parse_content_list_elements(std::string_view text, std::size_t room,
                                                std::size_t min_piece_bytes) {
    // The worker threads are asked for only when the list is long enough to cut.
    const std::size_t most = text.size() / std::max<std::size_t>(min_piece_bytes, 1);
    // A text past what one document may hold is refused whole, never read in pieces.
    if (most >= 2 && text.size() <= simdjson::SIMDJSON_MAXSIZE_BYTES &&
        engine::parallel_threads() >= 2) {
        if (const auto body = array_body(text))
            if (auto list = parse_cut(*body, std::min(most, engine::parallel_threads())))
                return std::move(*list);
    }
    simdjson::dom::element root;
    if (auto error = list_parser().parse(text, room).get(root))
        throw vesk_CatalogueError(
            fmt::format("content list is not valid JSON: {}", simdjson::error_message(error)));
    simdjson::dom::array elements;
    if (root.get_array().get(elements) != simdjson::SUCCESS)
        throw vesk_CatalogueError("content list is not a JSON array");
    ContentListElements list;
    collect(elements, list.objects, list.all_objects);
    return list;
}
