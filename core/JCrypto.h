#pragma once
// The scrambled form of a study file for the companion application: Base64 of the text, certain
// digits of that Base64 exchanged by a fixed table, and Base64 again. The table lives here alone;
// `restore_from_crypto` undoes it exactly, which is what the companion application does.
#include <string>
#include <string_view>

class JCrypto {
  public:
    static std::string apply_crypto_and_save_it(std::string_view text);
    // The text again; throws codec::Base64Error when `scrambled` is no scrambled form.
    static std::string restore_from_crypto(std::string_view scrambled);
};
