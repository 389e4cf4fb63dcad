// Transactions of the server's database: a failure inside one, or at its commit, leaves nothing
// written and the next transaction free to begin.
#include <gtest/gtest.h>

#include "server/Database.h"
#include "tests/support/TempFolder.h"

namespace {

long long count_rows(server::Database& db, const char* table) {
    auto statement = db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
    statement.step();
    return statement.column_int(0);
}

TEST(Database, FailedTransactionsLeaveNothingAndTheNextOneRuns) {
    testkit::TempFolder dir;
    server::Database db(dir.path() / "t.sqlite");
    db.run("PRAGMA foreign_keys=ON");
    db.run("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    db.run(
        "CREATE TABLE child (parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");

    EXPECT_THROW(db.in_transaction([&] {
        db.run("INSERT INTO parent VALUES (1)");
        throw std::runtime_error("inside");
    }),
                 std::runtime_error);
    // A deferred constraint fails only at the commit.
    EXPECT_THROW(db.in_transaction([&] { db.run("INSERT INTO child VALUES (7)"); }),
                 server::DatabaseError);
    EXPECT_EQ(count_rows(db, "parent"), 0);
    EXPECT_EQ(count_rows(db, "child"), 0);

    db.in_transaction([&] {
        db.run("INSERT INTO parent VALUES (7)");
        db.run("INSERT INTO child VALUES (7)");
    });
    EXPECT_EQ(count_rows(db, "child"), 1);
}

}  // namespace
