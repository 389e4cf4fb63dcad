/*
 * Wraps one SQLite connection and its statements, turning SQLite's error codes into DatabaseError
 * with the connection's own message. Database::prepare() hands out a Statement, whose parameters
 * are bound before step() is called and whose columns are read while step() returns true. Each
 * Statement owns its handle and finalizes it when it goes.
 */
#include "server/Database.h"

#include <sqlite3.h>

#include <fmt/format.h>

namespace server {
namespace {

// How long a statement waits for a lock held by another connection before failing.
constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

// The source gives up its handle so that it is finalized once; finalizing the null left behind
// does nothing.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    // Without this test a self-move would finalize the handle it is about to keep.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may go as soon as this returns.
// ContentTable::insert() relies on the null handling: its NOT NULL columns would reject a NULL for
// a value not given.
Statement& Statement::bind(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; the empty text stays a text.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    if (sqlite3_bind_text(stmt_, index, bytes, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail(db_, "binding a value");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "running a statement");
}

std::string Statement::column_text(int index) const {
    // The text is fetched before its length, as fetching may convert the value. Using the byte
    // count keeps text with embedded zero bytes whole.
    const unsigned char* text = sqlite3_column_text(stmt_, index);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index)));
}

long long Statement::column_int(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

Database::Database(const std::filesystem::path& file) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and must be closed, so
        // the message is copied first.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(fmt::format("opening database {}: {}", file.string(), message));
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    run("PRAGMA journal_mode=WAL");
    run("PRAGMA synchronous=FULL");
}

Database::~Database() {
    sqlite3_close_v2(db_);
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        fail(db_, "preparing a statement");
    return Statement(db_, stmt);
}

void Database::roll_back() noexcept {
    // Fails harmlessly when SQLite has already rolled the transaction back itself.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Counts for the latest completed INSERT, UPDATE or DELETE, so read it before the next one runs.
long long Database::changes() const {
    return sqlite3_changes64(db_);
}

void Database::run(std::string_view sql) {
    Statement statement = prepare(sql);
    while (statement.step()) {
    }
}

}  // namespace server
