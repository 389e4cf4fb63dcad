#pragma once
// The preference store: int, float and text values by key, in one SQLite file (WAL journal,
// synchronous=FULL). Every write is its own transaction and is durable when it returns; a
// process killed mid-write leaves each key with its old or its new value. Reading a key that
// holds another kind of value gives the default, as for an absent key. Failures are logged
// (never the values) and reported by the return value; reads then give the default. A file that
// is not a database, or one whose pages do not hold together (cut short, overwritten), is moved
// aside as FILE + kDamagedSuffix (then "-2", "-3", ...) with a warning in the log, and a fresh
// store takes its place, so every key reads as its default.
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct PrefStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using PrefValue = std::variant<long long, double, std::string>;

class PrefStore {
  public:
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    // Creates the file (and its folder) when missing, and replaces a damaged one. Throws
    // PrefStoreError naming the file when it cannot be opened, or moved aside when damaged.
    explicit PrefStore(const std::filesystem::path& file);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // While one lives, the store's reads share one read transaction: many reads in a row take
    // the file's lock once. A write or delete meanwhile ends it first, so every write is still
    // durable when it returns. Nests; lives on the thread that made it, shorter than the store.
    class ReadBatch {
      public:
        explicit ReadBatch(const PrefStore& store);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

      private:
        const PrefStore& store_;
    };

    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    std::optional<PrefValue> get(std::string_view key) const;
    bool has(std::string_view key) const;

    bool set_int(std::string_view key, int value);
    bool set_float(std::string_view key, float value);
    bool set_string(std::string_view key, std::string_view value);
    bool remove(std::string_view key);

    const std::filesystem::path& file() const { return file_; }

  private:
    // Opens and sets up the file: nothing when it is usable, what is wrong when it is damaged.
    // Throws PrefStoreError for any other failure.
    std::optional<std::string> open();
    std::optional<std::string> check() const;
    std::filesystem::path move_aside() const;
    void close();
    bool write(std::string_view key, const PrefValue& value);
    void end_read_batch() const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    // The read statement, kept prepared between reads (finalized by close()).
    mutable sqlite3_stmt* read_stmt_ = nullptr;
    mutable std::mutex read_mutex_;
    // Open ReadBatch scopes, and whether their transaction is still open.
    mutable int batch_depth_ = 0;
    mutable bool batch_open_ = false;
};

// A value as text: decimal integers, shortest round-trip floats, text as is.
std::string pref_value_text(const PrefValue& value);

}  // namespace engine
