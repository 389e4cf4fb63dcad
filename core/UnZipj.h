#pragma once
// Unpacking password-protected zips (traditional PKWARE) from outside, in two forms over the one
// platform reader: the form that packages and thumbnail archives use, whose files are on disk
// before it returns (so a staged folder can be swapped in safely), and the stream form of the
// makers' upload check. Both refuse entries that would leave the target folder (absolute names,
// drive letters, "..", backslashes) and link entries; a refused entry, a wrong password, a
// damaged zip or one past the limits gives false and is logged. The target folder is created
// when missing; a file of an entry's name is replaced. What was unpacked before a failure stays
// for the caller to remove. Stateless.
#include <cstddef>
#include <cstdint>
#include <string>

class UnZipj {
  public:
    // The most any one zip may unpack to.
    static constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{16} << 30;
    static constexpr std::size_t kMaxEntries = 100000;

    struct StreamForm {};
    static constexpr StreamForm kStreamForm{};

    // True when every entry was unpacked. With `delete_zip` the zip is removed afterwards,
    // whatever the outcome (a failure of that removal is ignored).
    static bool UnZipFiles(const std::string& zip_path, const std::string& target_folder,
                           const std::string& password, bool delete_zip);
    // The stream form: false at once, touching nothing, when the zip does not exist; an empty
    // password reads the zip without one.
    static bool UnZipFiles(StreamForm, const std::string& zip_path,
                           const std::string& target_folder, const std::string& password,
                           bool delete_zip);
};
