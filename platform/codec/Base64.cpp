/*
 * Turns bytes into Base64 text and back. Both decoders run one template that looks each character
 * up in a 256-entry table built at compile time, gathers six bits at a time in an integer and
 * writes three bytes for every four data characters, while two flags follow the padding at the
 * end. The encoder sizes its result first and then fills it by index.
 */
#include "platform/codec/Base64.h"

#include <array>

namespace codec {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The three markers lie above 63, the highest data value, so one lookup tells data, white space,
// padding and errors apart.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kSpace = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> make_decode_table() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    for (char c : {' ', '\t', '\r', '\n'})
        table[static_cast<unsigned char>(c)] = kSpace;
    table['='] = kPad;
    return table;
}

constexpr auto kDecode = make_decode_table();

template <class Out>
void decode_into(std::string_view text, Out& out) {
    using Byte = typename Out::value_type;
    // Enough for every valid text, since white space and padding only make the result shorter.
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;       // data characters of the current 4-character group
    bool padded = false;  // an "=" was seen; nothing but white space and a second "=" may follow
    bool closed = false;  // the padded group is complete
    for (unsigned char c : text) {
        const std::uint8_t v = kDecode[c];
        if (v == kSpace) continue;
        if (v == kInvalid) throw Base64Error("text is not valid Base64: unexpected character");
        if (v == kPad) {
            // One data character holds six bits, less than a byte, so "=" needs at least two
            // before it. filled keeps its value after padding, so closed is what refuses an "="
            // too many.
            if (closed || filled < 2)
                throw Base64Error("text is not valid Base64: misplaced padding");
            // Three characters hold 18 bits: two bytes and two low bits that are dropped. "TWE="
            // gives the bytes 77 and 97, "Ma".
            if (filled == 3) {
                out.push_back(static_cast<Byte>((group >> 10) & 0xFF));
                out.push_back(static_cast<Byte>((group >> 2) & 0xFF));
                closed = true;
            } else if (padded) {
                // Two characters hold 12 bits, one byte and four dropped bits. It is written only
                // at the second "=", so "TQ==" gives "M" and "TQ=" fails after the loop.
                out.push_back(static_cast<Byte>((group >> 4) & 0xFF));
                closed = true;
            }
            padded = true;
            continue;
        }
        if (padded) throw Base64Error("text is not valid Base64: data after padding");
        group = (group << 6) | v;
        if (++filled == 4) {
            out.push_back(static_cast<Byte>((group >> 16) & 0xFF));
            out.push_back(static_cast<Byte>((group >> 8) & 0xFF));
            out.push_back(static_cast<Byte>(group & 0xFF));
            group = 0;
            filled = 0;
        }
    }
    if (padded && !closed) throw Base64Error("text is not valid Base64: truncated padding");
    if (!padded && filled != 0)
        throw Base64Error("text is not valid Base64: length is not a multiple of 4");
}

}  // namespace

std::string base64_encode(const std::uint8_t* bytes, std::size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.resize((size + 2) / 3 * 4);
    std::size_t o = 0;
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t g =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out[o++] = kAlphabet[(g >> 18) & 63];
        out[o++] = kAlphabet[(g >> 12) & 63];
        out[o++] = kAlphabet[(g >> 6) & 63];
        out[o++] = kAlphabet[g & 63];
    }
    if (const std::size_t rest = size - i; rest > 0) {
        std::uint32_t g = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) g |= std::uint32_t{bytes[i + 1]} << 8;
        out[o++] = kAlphabet[(g >> 18) & 63];
        out[o++] = kAlphabet[(g >> 12) & 63];
        out[o++] = rest == 2 ? kAlphabet[(g >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::string base64_encode(std::string_view bytes) {
    return base64_encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> base64_decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    decode_into(text, out);
    return out;
}

std::string base64_decode_to_string(std::string_view text) {
    std::string out;
    decode_into(text, out);
    return out;
}

}  // namespace codec
