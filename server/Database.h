#pragma once
// A SQLite database file used only through prepared statements with bound parameters: outside
// input is always a bound value, never part of the SQL text. One connection, serialised by
// SQLite's own mutex (opened FULLMUTEX), in WAL mode so readers do not wait for a writer.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database;

// One prepared statement. Parameters are numbered from 1, columns from 0.
class Statement {
  public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();

    Statement& bind(int index, std::string_view text);
    // Advances to the next row: true while a row is there, false when done.
    bool step();
    std::string column_text(int index) const;
    long long column_int(int index) const;

  private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class Database {
  public:
    // Opens (creating when missing) the file; throws DatabaseError.
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // `sql` is one fixed statement of the program's own (schema, pragmas), never outside input.
    Statement prepare(std::string_view sql);
    // Runs a fixed statement that takes no parameters and returns no rows.
    void run(std::string_view sql);

    // Runs `body` inside one transaction; rolls back when it throws.
    template <class Body>
    void in_transaction(Body&& body) {
        run("BEGIN IMMEDIATE");
        try {
            body();
        } catch (...) {
            run("ROLLBACK");
            throw;
        }
        run("COMMIT");
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace server
