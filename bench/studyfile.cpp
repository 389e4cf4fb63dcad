// Opening a 1 MB clip study file (Base64 decode, triple-DES decryption and the full read into
// section records for study) against OpenSSL decrypting the same cipher bytes alone. The goal is
// at most 1.3 times the bare decryption; the ratio is printed after both runs.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/TimesReporter.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/codec/Base64.h"
#include "tests/support/StudyFileFixture.h"

namespace {

// DES-EDE-ECB takes a 16-byte key and this text has exactly 16 characters, so both runs can use it
// as it stands.
constexpr const char* kKey = "bench-key-16byte";
constexpr std::size_t kFileBytes = 1 << 20;
constexpr double kGoal = 1.3;

// Members are initialised in the order declared, and each is made from the one before it: the
// plain text is encrypted, then the cipher text decoded. Reordering them would read a member
// before it exists.
struct Input {
    std::string plain = fixture::study_file_of_size(kFileBytes);
    std::string cipher_text = Crypto_manager::Encrypt(plain, kKey);
    std::vector<std::uint8_t> cipher_bytes = codec::base64_decode(cipher_text);
};

// Built on the first call and shared by both runs, so they work on the same bytes. Each run calls
// it before its timed loop, which keeps the building out of the figures.
const Input& input() {
    static const Input in;
    return in;
}

void BM_OpenSslDecryptOnly(benchmark::State& state) {
    const auto& bytes = input().cipher_bytes;
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    // One 8-byte cipher block of spare room, because a decrypting update may write up to a block
    // more than it was given.
    std::vector<unsigned char> out(bytes.size() + 8);
    for (auto _ : state) {
        // A new context in each round, so the key setup counts in the baseline too.
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0;
        int tail = 0;
        EVP_DecryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(kKey), nullptr,
                            nullptr);
        EVP_DecryptUpdate(ctx, out.data(), &n, bytes.data(), static_cast<int>(bytes.size()));
        // The final call checks the padding; a wrong key or damaged bytes normally fail here, and
        // the run is then reported as an error instead of a time.
        if (EVP_DecryptFinal_ex(ctx, out.data() + n, &tail) != 1) state.SkipWithError("decrypt");
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(out.data());
    }
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_DecryptAndReadStudyFile(benchmark::State& state) {
    const auto& in = input();
    std::size_t sections = 0;
    for (auto _ : state) {
        const auto records = vesk_wuxFile_manager::read_cipher_text(
            in.cipher_text, kKey, vesk_wuxFile_manager::Mode::for_study);
        sections = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["sections"] = static_cast<double>(sections);
    // Counts cipher bytes as the baseline does, not the longer Base64 text, so the two throughputs
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.cipher_bytes.size()));
}

BENCHMARK(BM_OpenSslDecryptOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecryptAndReadStudyFile)->Unit(benchmark::kMillisecond);

void print_ratio(const std::map<std::string, double>& times) {
    const auto raw = times.find("BM_OpenSslDecryptOnly");
    const auto full = times.find("BM_DecryptAndReadStudyFile");
    // A run left out, for example by a benchmark filter, gives no ratio, and a zero time must not
    // become the divisor.
    if (raw == times.end() || full == times.end() || raw->second <= 0) return;
    // With 10 ms alone and 12.5 ms for the full read the ratio is 1.250 and the goal is met; 13.5
    // ms gives 1.350 and it is not.
    const double ratio = full->second / raw->second;
    std::printf("\nstudy file: %zu bytes plain, %zu bytes cipher\n", input().plain.size(),
                input().cipher_bytes.size());
    std::printf("OpenSSL decryption alone: %.2f ms; decrypt + full read: %.2f ms\n", raw->second,
                full->second);
    std::printf("ratio %.3f (goal <= %.1f): %s\n", ratio, kGoal,
                ratio <= kGoal ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_print(argc, argv, print_ratio);
}
