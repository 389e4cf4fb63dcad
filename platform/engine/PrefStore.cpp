/*
 * Keeps typed values by key in one SQLite table over a single connection. Construction opens the
 * file, sets it up and checks its pages; a damaged file is renamed and the opening is tried once
 * more. The typed getters go through get(), which reuses one prepared statement under a mutex, and
 * the typed setters go through write(). A ReadBatch holds a transaction open across reads, and
 * write() and remove() end it before they touch the table, so their own statement commits by
 * itself.
 */
#include "platform/engine/PrefStore.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace engine {
namespace {

// Only this process writes the file, but a second store of the same file (tests, tools) may.
constexpr int kBusyTimeoutMs = 5000;

// A prepared statement: owned (prepared here, finalized when done), or the store's kept read
// statement borrowed for one read (reset and unbound when done).
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves the statement null, which callers test through operator bool
        // before they bind or step.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    static Statement borrowed(sqlite3_stmt* kept) { return Statement(kept); }
    ~Statement() {
        if (!borrowed_) {
            sqlite3_finalize(stmt_);
        } else if (stmt_ != nullptr) {
            // Without the reset the kept statement would hold its read transaction open, and the
            // next bind on it would fail.
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    bool bind_text(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive this
        // call.
        return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT) == SQLITE_OK;
    }

  private:
    explicit Statement(sqlite3_stmt* kept) : stmt_(kept), borrowed_(true) {}

    sqlite3_stmt* stmt_ = nullptr;
    bool borrowed_ = false;
};

// Copied into a string because SQLite's own text is overwritten by later calls and gone after
// close. The handle is null when SQLite could not allocate one.
std::string sqlite_message(sqlite3* db) {
    return db == nullptr ? std::string("out of memory") : std::string(sqlite3_errmsg(db));
}

// What SQLite says of a file that is not a database, or one whose pages do not hold together.
bool is_damage(int code) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

PrefStore::PrefStore(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    // A bare file name has no parent and needs no folder; a folder that already exists is not an
    // error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
        throw PrefStoreError(fmt::format("preference store {}: cannot create its folder: {}",
                                         file.string(), ec.message()));
    // When the constructor throws, the destructor does not run, so open() closes the handle itself
    // on each of its failing paths.
    const std::optional<std::string> damage = open();
    if (!damage) return;
    // Settings and progress start over rather than the app not starting at all; the damaged
    // file stays beside the new one for whoever wants to look into it.
    const std::filesystem::path aside = move_aside();
    base::log_warning(fmt::format(
        "preference store {} is damaged ({}); moved aside to {}, starting with a fresh store",
        file.string(), *damage, aside.string()));
    // The second attempt is the last: damage found in the fresh file is reported as an error
    // rather than moved aside again.
    if (const std::optional<std::string> again = open())
        throw PrefStoreError(
            fmt::format("preference store {} cannot be used: {}", file.string(), *again));
}

std::optional<std::string> PrefStore::open() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is taken first, as close() drops the handle.
        const std::string message = sqlite_message(db_);
        close();
        throw PrefStoreError(
            fmt::format("preference store {} cannot be opened: {}", file_.string(), message));
    }
    // Set before the first statement, so the setup too waits up to 5000 ms for another store's
    // lock instead of failing at once.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The value column has no declared type, so each value keeps the kind it was written with.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    char* error = nullptr;
    // The open itself reads little of the file, so one that is not a database typically fails
    // here, at the first statements.
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : sqlite_message(db_);
        sqlite3_free(error);
        // The error code lives in the connection and has to be read before close().
        const bool damaged = is_damage(sqlite3_errcode(db_));
        close();
        if (damaged) return message;
        throw PrefStoreError(
            fmt::format("preference store {} cannot be used: {}", file_.string(), message));
    }
    // A file cut short can still open; its lost pages only show when they are read.
    if (std::optional<std::string> damage = check()) {
        // The file is released before the caller renames it.
        close();
        return damage;
    }
    // Switching to WAL can be refused without an error, so the mode is read back. The store still
    // works in another mode, hence only a warning.
    Statement mode(db_, "PRAGMA journal_mode");
    if (mode && sqlite3_step(mode.get()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (text == nullptr || std::string_view(text) != "wal")
            base::log_warning(
                fmt::format("preference store {} runs without a write-ahead log", file_.string()));
    }
    return std::nullopt;
}

// Returns the first problem quick_check reports, or nothing when its answer is "ok". A failure
// that is not damage, such as a lock held too long, also returns nothing: it must not cause a good
// file to be moved aside.
std::optional<std::string> PrefStore::check() const {
    Statement stmt(db_, "PRAGMA quick_check");
    if (!stmt) {
        if (is_damage(sqlite3_errcode(db_))) return sqlite_message(db_);
        return std::nullopt;
    }
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        const std::string verdict = text != nullptr ? text : "";
        if (verdict == "ok") return std::nullopt;
        return verdict;
    }
    if (is_damage(sqlite3_errcode(db_))) return sqlite_message(db_);
    return std::nullopt;
}

// Finds a free name, then renames the file to it, so earlier damaged files are kept: with
// "p.db.damaged" present, "p.db" becomes "p.db.damaged-2". The connection must be closed by then.
std::filesystem::path PrefStore::move_aside() const {
    std::filesystem::path aside = file_;
    aside += kDamagedSuffix;
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file_;
        aside += fmt::format("{}-{}", kDamagedSuffix, n);
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        throw PrefStoreError(fmt::format("preference store {} is damaged and cannot be moved: {}",
                                         file_.string(), ec.message()));
    // The write-ahead log belongs to the damaged file and goes with it; the shared-memory
    // index is rebuilt from whatever file is opened next.
    std::filesystem::path wal = file_;
    wal += "-wal";
    std::filesystem::path wal_aside = aside;
    wal_aside += "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::rename(wal, wal_aside, ec);
    std::filesystem::path shm = file_;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    return aside;
}

// The order matters: sqlite3_close refuses while a statement is unfinalized, so the kept read
// statement goes first. Harmless when nothing is open, since SQLite accepts null in both calls.
void PrefStore::close() {
    end_read_batch();
    sqlite3_finalize(read_stmt_);
    read_stmt_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

PrefStore::~PrefStore() {
    close();
}

// Steps the kept statement to its one possible row, the key being the primary key. An absent key
// gives nothing silently, while a failure gives nothing and a log line.
std::optional<PrefValue> PrefStore::get(std::string_view key) const {
    // One read statement, prepared once: a list of thousands of rows reads a few values each.
    const std::lock_guard<std::mutex> lock(read_mutex_);
    // After a failed prepare the pointer stays null, so the next read tries again.
    if (read_stmt_ == nullptr &&
        sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &read_stmt_, nullptr) != SQLITE_OK)
        read_stmt_ = nullptr;
    // Declared after the lock and so destroyed before it: the statement is reset while the mutex
    // is still held.
    Statement stmt = Statement::borrowed(read_stmt_);
    if (!stmt || !stmt.bind_text(1, key)) {
        base::log_error(
            fmt::format("preference \"{}\" cannot be read: {}", key, sqlite_message(db_)));
        return std::nullopt;
    }
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        base::log_error(
            fmt::format("preference \"{}\" cannot be read: {}", key, sqlite_message(db_)));
        return std::nullopt;
    }
    switch (sqlite3_column_type(stmt.get(), 0)) {
        case SQLITE_INTEGER:
            return PrefValue(static_cast<long long>(sqlite3_column_int64(stmt.get(), 0)));
        case SQLITE_FLOAT:
            return PrefValue(sqlite3_column_double(stmt.get(), 0));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            // The byte count is asked for after the text, since fetching the text may convert the
            // value; using it keeps NULs inside the text.
            const int size = sqlite3_column_bytes(stmt.get(), 0);
            return PrefValue(std::string(text, static_cast<std::size_t>(size)));
        }
        // NULL and blob values have no PrefValue kind and read as absent.
        default:
            return std::nullopt;
    }
}

bool PrefStore::has(std::string_view key) const {
    return get(key).has_value();
}

int PrefStore::get_int(std::string_view key, int fallback) const {
    const auto value = get(key);
    if (!value || !std::holds_alternative<long long>(*value)) return fallback;
    const long long v = std::get<long long>(*value);
    // Integers are stored with 64 bits; one outside int, such as 3000000000, gives the fallback
    // rather than a wrapped number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}

float PrefStore::get_float(std::string_view key, float fallback) const {
    const auto value = get(key);
    // Only a stored float counts: a key written by set_int gives the fallback here, with no
    // conversion.
    if (!value || !std::holds_alternative<double>(*value)) return fallback;
    return static_cast<float>(std::get<double>(*value));
}

std::string PrefStore::get_string(std::string_view key, std::string_view fallback) const {
    const auto value = get(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::string(fallback);
    return std::get<std::string>(*value);
}

// Only the outermost scope begins a transaction, but each scope raises the depth, also when it
// returns early, to match its destructor. If BEGIN fails, the reads simply run one transaction
// each.
PrefStore::ReadBatch::ReadBatch(const PrefStore& store) : store_(store) {
    if (store_.batch_depth_++ > 0 || store_.db_ == nullptr) return;
    store_.batch_open_ = sqlite3_exec(store_.db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

PrefStore::ReadBatch::~ReadBatch() {
    // Inner scopes leave the transaction open. Once a write has ended it, it is not begun again
    // until the depth is back to 0 and a new scope starts.
    if (--store_.batch_depth_ == 0) store_.end_read_batch();
}

void PrefStore::end_read_batch() const {
    if (!batch_open_) return;
    // Cleared first, so a later call does nothing whatever COMMIT returns. The ROLLBACK keeps the
    // connection from staying inside a transaction that later writes would join.
    batch_open_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Inserts the key or replaces its row, binding the value by its kind so that the column keeps that
// kind.
bool PrefStore::write(std::string_view key, const PrefValue& value) {
    // Inside the batch's transaction the write would be committed only when the batch ends, not
    // when this returns.
    end_read_batch();
    Statement stmt(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    bool bound = stmt && stmt.bind_text(1, key);
    if (bound) {
        if (const auto* i = std::get_if<long long>(&value))
            bound = sqlite3_bind_int64(stmt.get(), 2, *i) == SQLITE_OK;
        else if (const auto* d = std::get_if<double>(&value))
            bound = sqlite3_bind_double(stmt.get(), 2, *d) == SQLITE_OK;
        else
            bound = stmt.bind_text(2, std::get<std::string>(value));
    }
    // With no transaction open, SQLITE_DONE means that the statement has also been committed. The
    // log line names the key but leaves out the value.
    if (!bound || sqlite3_step(stmt.get()) != SQLITE_DONE) {
        base::log_error(
            fmt::format("preference \"{}\" was not written: {}", key, sqlite_message(db_)));
        return false;
    }
    return true;
}

bool PrefStore::set_int(std::string_view key, int value) {
    return write(key, PrefValue(static_cast<long long>(value)));
}

bool PrefStore::set_float(std::string_view key, float value) {
    // Each float is exact as a double, so get_float returns the same number after narrowing.
    return write(key, PrefValue(static_cast<double>(value)));
}

bool PrefStore::set_string(std::string_view key, std::string_view value) {
    return write(key, PrefValue(std::string(value)));
}

bool PrefStore::remove(std::string_view key) {
    end_read_batch();
    Statement stmt(db_, "DELETE FROM prefs WHERE key = ?1");
    // Deleting an absent key also ends in SQLITE_DONE and so returns true.
    if (!stmt || !stmt.bind_text(1, key) || sqlite3_step(stmt.get()) != SQLITE_DONE) {
        base::log_error(
            fmt::format("preference \"{}\" was not deleted: {}", key, sqlite_message(db_)));
        return false;
    }
    return true;
}

std::string pref_value_text(const PrefValue& value) {
    if (const auto* i = std::get_if<long long>(&value)) return fmt::format("{}", *i);
    if (const auto* d = std::get_if<double>(&value)) {
        // Stored from a float: print the shortest text that reads back as that float.
        char buffer[64];
        // The cast back to float matters: 0.1f is stored as about 0.10000000149 and would print
        // that way as a double, but prints "0.1" as a float.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(*d));
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

}  // namespace engine
