#pragma once
// Zipping a folder for the makers' upload: every file and folder below it (empty folders kept),
// or only its top-level files, each file protected with the password by the traditional zip
// encryption (PKWARE). The zip is written to a temporary name and renamed into place. Stateless.
#include <string>

class Zipj {
  public:
    // False (logged) when the folder cannot be read, holds a link, or the zip cannot be written;
    // an earlier zip of that name then stays.
    static bool do_compress(const std::string& zip_path, const std::string& folder,
                            const std::string& password);
    // Only the regular files directly in the folder, at the zip's top level; false (logged) as
    // above, and when the folder holds no such file.
    static bool do_compress_top_files(const std::string& zip_path, const std::string& folder,
                                      const std::string& password);
};
