#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <iterator>

namespace testkit {
namespace {

// Room left in a file name for the process id and the counter.
constexpr std::size_t kNameLimit = 160;

// Test names as folder names: letters, digits and "_" stay, anything else (a "/" of a
// parameterised test) becomes "_".
std::string folder_name_of(std::string_view text) {
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
    return name;
}

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    // Appended piece by piece: g++ 12 at -O3 misreads "-" + a temporary string as an
    // overlapping copy.
    std::string name = "vesk-test";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        name += '-';
        name += folder_name_of(info->test_suite_name());
        name += '-';
        name += folder_name_of(info->name());
    }
    if (name.size() > kNameLimit) name.resize(kNameLimit);
    name += '-';
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(++counter);
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& relative,
                                        std::string_view bytes) const {
    const auto file = path_ / relative;
    write_all(file, bytes);
    return file;
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_all(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testkit
