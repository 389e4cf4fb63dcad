/*
 * Unpacks an archive entry by entry in one pass. extract_all opens the zip, checks the entry count
 * and prepares the target folder. Each entry then has its name and link attribute checked before
 * anything is made on disk for it. Parent folders come next, and unpack_entry streams the data out
 * in chunks. One running byte total is passed by reference through the calls, so the size limit
 * spans the whole archive. The list of created folders is collected the same way and is used for
 * the final flush.
 */
#include "platform/zip/Unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "platform/base/PathSegment.h"

namespace zipfile {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kReadChunkBytes = 64u << 10;

struct ArchiveCloser {
    // Discarding closes the archive without writing anything back, which suits one that was opened
    // for reading.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool is_symlink_entry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 shifted by 16 is
    // 0xA1FF, octal 120777, a symbolic link. For other systems those bits are not read as a mode.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributes >> 16));
}

// Writes the entry to `target`, which must not exist; adds what it wrote to `total`.
void unpack_entry(zip_t* archive, zip_uint64_t index, const fs::path& target, std::uint64_t& total,
                  const Limits& limits, bool flush) {
    // Opening an entry of a method the library lacks fails inside it and loses memory there,
    // so such entries are refused before they are opened.
    zip_stat_t info;
    zip_stat_init(&info);
    // The valid mask tells which fields libzip filled in, so a method is judged only when its bit
    // is set.
    if (zip_stat_index(archive, index, 0, &info) != 0 ||
        ((info.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
         !zip_encryption_method_supported(info.encryption_method, 0)) ||
        ((info.valid & ZIP_STAT_COMP_METHOD) &&
         !zip_compression_method_supported(info.comp_method, 0)))
        throw ZipError(fmt::format("entry {} uses a method that cannot be read", index));
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        throw ZipError(fmt::format("cannot open entry {}: {}", index, zip_strerror(archive)));
    // O_EXCL makes the open fail when anything already has this name, a link included. That is why
    // clear_file_place must run first when unpacking into an existing folder.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw ZipError(fmt::format("cannot create {}", target.string()));
    std::vector<char> buffer(kReadChunkBytes);
    // Failures inside the loop are recorded instead of thrown, so the descriptor is closed in one
    // place before the error goes out.
    bool ok = true;
    std::string failure;
    while (ok) {
        zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            failure = zip_file_strerror(entry.get());
            break;
        }
        // Counts the bytes that really come out, not a size the archive declares, and does so
        // before they are written. With max_bytes 100000, a first chunk of 65536 passes; a second
        // full one makes 131072 and is refused unwritten.
        total += static_cast<std::uint64_t>(n);
        if (total > limits.max_bytes) {
            ok = false;
            failure = "more unpacked bytes than allowed";
            break;
        }
        std::size_t done = 0;
        // write may take less than it was given. If 40000 of 65536 bytes go out, the next round
        // asks for the remaining 25536 from offset 40000.
        while (ok && done < static_cast<std::size_t>(n)) {
            ssize_t written = ::write(fd, buffer.data() + done, static_cast<std::size_t>(n) - done);
            ok = written > 0;
            if (ok)
                done += static_cast<std::size_t>(written);
            else
                failure = "cannot write";
        }
    }
    // The flush needs the open descriptor, so it comes before close.
    if (ok && flush && ::fsync(fd) != 0) {
        ok = false;
        failure = "cannot flush to disk";
    }
    ::close(fd);
    if (!ok) throw ZipError(fmt::format("{}: {}", target.filename().string(), failure));
}

// Syncing a file does not by itself guarantee that its name in the folder is on disk, so folders
// are synced as well.
void flush_folder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) throw ZipError(fmt::format("cannot flush {} to disk", folder.string()));
}

// Creates the folders from `base` down to `folder`, refusing a link on the way (an existing
// target folder may hold one that points elsewhere).
void make_folders_below(const fs::path& base, const fs::path& folder, std::vector<fs::path>& made) {
    fs::path at = base;
    // With base "out" and folder "out/a/b" the parts are "a" and "b", giving "out/a" and then
    // "out/a/b". A folder equal to base yields "." and a trailing slash yields an empty part; both
    // are skipped. The base itself is not checked here.
    for (const fs::path& part : folder.lexically_relative(base)) {
        if (part.empty() || part == ".") continue;
        at /= part;
        std::error_code ec;
        // symlink_status looks at the name itself. Following it would report a link to a folder as
        // a folder and let entries be written elsewhere.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (fs::is_symlink(status)) throw ZipError(fmt::format("{} is a link", at.string()));
        if (fs::is_directory(status)) continue;
        if (fs::exists(status) || !fs::create_directory(at, ec) || ec)
            throw ZipError(fmt::format("cannot create {}", at.string()));
        // Parents are recorded before their children, an order the flush in extract_all relies on.
        made.push_back(at);
    }
}

// Makes room for a file entry: a file or link of that name goes, a folder refuses it.
void clear_file_place(const fs::path& target) {
    std::error_code ec;
    // The link itself is examined, so a dangling one is still found, and remove deletes the link,
    // not what it points to.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status)) return;
    if (fs::is_directory(status)) throw ZipError(fmt::format("{} is a folder", target.string()));
    if (!fs::remove(target, ec) || ec)
        throw ZipError(fmt::format("cannot replace {}", target.string()));
}

}  // namespace

// Takes off one closing slash and hands each piece between slashes to is_safe_path_segment.
// "sub/b.jpg" is checked as "sub" and then "b.jpg". A colon anywhere refuses the name, which
// covers drive letters.
bool is_safe_entry_name(std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos) return false;
    if (name.back() == '/') name.remove_suffix(1);  // a folder entry
    std::size_t start = 0;
    while (true) {
        std::size_t slash = name.find('/', start);
        if (!base::is_safe_path_segment(name.substr(
                start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
            return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

void extract_all(const fs::path& archive_path, const fs::path& folder, const std::string& password,
                 const Limits& limits, const ExtractOptions& options) {
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(archive_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // The text belongs to the error object, so it is copied before zip_error_fini releases it.
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError(fmt::format("not a readable zip: {}", message));
    }
    if (!password.empty() && zip_set_default_password(archive.get(), password.c_str()) != 0)
        throw ZipError("cannot set the password");
    // Checked before the target folder is created, so an archive with too many entries leaves
    // nothing behind.
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_entries)
        throw ZipError(
            fmt::format("{} entries, more than the {} allowed", count, limits.max_entries));
    std::error_code ec;
    // The target folder goes in first and is therefore flushed last.
    std::vector<fs::path> folders{folder};
    if (options.into_existing_folder) {
        if (!fs::is_directory(folder, ec) && (!fs::create_directories(folder, ec) || ec))
            throw ZipError(fmt::format("cannot create {}", folder.string()));
    } else if (!fs::create_directory(folder, ec) || ec) {
        // create_directory returns false for a folder that is already there, so without
        // into_existing_folder that counts as a failure. It makes one level only: the parent must
        // exist.
        throw ZipError(fmt::format("cannot create {}", folder.string()));
    }
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw = zip_get_name(archive.get(), i, 0);
        // A name that cannot be read becomes empty and is refused just below, which also keeps
        // name.back() further down from running on an empty view.
        std::string_view name = raw != nullptr ? raw : "";
        if (!is_safe_entry_name(name))
            throw ZipError(fmt::format("entry \"{}\" would leave the folder", name));
        if (is_symlink_entry(archive.get(), i))
            throw ZipError(fmt::format("entry \"{}\" is a link", name));
        fs::path target = folder / fs::path(std::string(name));
        if (name.back() == '/') {
            make_folders_below(folder, target, folders);
            continue;
        }
        // An archive need not list its folders, so a file's parents are made from its name:
        // "a/b.jpg" creates "a" when it is missing.
        make_folders_below(folder, target.parent_path(), folders);
        // When two entries share a name, the later one replaces the earlier here, though both
        // count towards the total. In a new folder the second fails at the O_EXCL open.
        if (options.into_existing_folder) clear_file_place(target);
        unpack_entry(archive.get(), i, target, total, limits, options.flush_to_disk);
    }
    // Runs in reverse, so a created folder is flushed before the one that contains it.
    if (options.flush_to_disk)
        for (auto it = folders.rbegin(); it != folders.rend(); ++it)
            flush_folder(*it);
}

}  // namespace zipfile
