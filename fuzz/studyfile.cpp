// Fuzzes the clip study-file reader. The first byte chooses the input form: even, the rest is a
// plain study-file text, which every mode must accept or refuse alike and which must read the same
// after a round trip through the cipher; odd, the rest is cipher text under a fixed key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "clips/vesk_wuxFile_manager.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/Log.h"

namespace {

constexpr std::string_view kKey = "fuzz-key-16bytes";
constexpr std::size_t kRoundTripAlways = 256;
using Mode = vesk_wuxFile_manager::Mode;

// The number of records, or -1 when the read fails as it may.
long outcome(std::string_view text, bool encrypted, Mode mode) {
    try {
        return static_cast<long>(
            encrypted ? vesk_wuxFile_manager::read_cipher_text(text, kKey, mode).size()
                      : vesk_wuxFile_manager::read_plain_text(text, mode).size());
    } catch (const StudyFileError&) {
        return -1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    base::set_log_min_level(base::LogLevel::error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0) {
        outcome(text, true, Mode::for_study);
        return 0;
    }
    const long study = outcome(text, false, Mode::for_study);
    const long fast = outcome(text, false, Mode::fast);
    const long sorted = outcome(text, false, Mode::sorted);
    // Every mode accepts and refuses the same files.
    if (study != fast || study != sorted) std::abort();
    // A readable file reads the same through the cipher (refused ones only cost time there).
    if (study >= 0 || text.size() <= kRoundTripAlways) {
        if (outcome(Crypto_manager::Encrypt(text, kKey), true, Mode::for_study) != study)
            std::abort();
    }
    return 0;
}
