/*
 * Wraps text in two layers of Base64 with a digit substitution between them, and unwraps it in the
 * reverse order. Both digit tables are built at compile time from one list of pairs, so a change
 * to the pairs reaches both directions.
 */
#include "core/JCrypto.h"

#include <array>
#include <utility>

#include "platform/codec/Base64.h"

namespace {

// Pairs of digits that trade places in the inner Base64 text.
constexpr std::array<std::pair<char, char>, 3> kDigitSwaps = {{{'0', '7'}, {'2', '9'}, {'3', '5'}}};

using DigitTable = std::array<char, 10>;

// Starts as the identity, then crosses each pair: '0' becomes '7' and '7' becomes '0', while '1'
// stays '1'.
constexpr DigitTable forward_table() {
    DigitTable table{};
    for (int d = 0; d < 10; ++d)
        table[static_cast<std::size_t>(d)] = static_cast<char>('0' + d);
    for (const auto& [a, b] : kDigitSwaps) {
        table[static_cast<std::size_t>(a - '0')] = b;
        table[static_cast<std::size_t>(b - '0')] = a;
    }
    return table;
}

constexpr DigitTable inverse_of(const DigitTable& table) {
    DigitTable inverse{};
    for (int d = 0; d < 10; ++d)
        inverse[static_cast<std::size_t>(table[static_cast<std::size_t>(d)] - '0')] =
            static_cast<char>('0' + d);
    return inverse;
}

constexpr DigitTable kForward = forward_table();
// With separate swaps this equals kForward; deriving it keeps decoding right for any other
// permutation.
constexpr DigitTable kInverse = inverse_of(kForward);

constexpr bool is_permutation(const DigitTable& table) {
    std::array<bool, 10> seen{};
    for (char c : table) {
        if (c < '0' || c > '9' || seen[static_cast<std::size_t>(c - '0')]) return false;
        seen[static_cast<std::size_t>(c - '0')] = true;
    }
    return true;
}
// If 7 stood in a second pair with 9, both 0 and 9 would map to 7 and the build would fail here.
static_assert(is_permutation(kForward), "the digit table must be undoable");

std::string substitute_digits(std::string text, const DigitTable& table) {
    for (char& c : text)
        if (c >= '0' && c <= '9') c = table[static_cast<std::size_t>(c - '0')];
    return text;
}

}  // namespace

std::string JCrypto::apply_crypto_and_save_it(std::string_view text) {
    return codec::base64_encode(substitute_digits(codec::base64_encode(text), kForward));
}

std::string JCrypto::restore_from_crypto(std::string_view scrambled) {
    return codec::base64_decode_to_string(
        substitute_digits(codec::base64_decode_to_string(scrambled), kInverse));
}
