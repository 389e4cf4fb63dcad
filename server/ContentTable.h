#pragma once
// One site's content rows (clips or adverts) in SQLite, and the content list the phones read.
// Every column is text and every value of the list is a JSON string, in the column order of the
// table's layout. The rendered list is cached and replaced whenever the table is written, so reads
// of an unchanged table cost no query. Safe to use from several threads.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server {

enum class ListOrder {
    registration,  // in the order the rows were registered
    show_today,    // by "show_today" date, earliest first; undated rows last
};

struct TableLayout {
    std::string_view table;
    std::vector<std::string_view> columns;  // column names = list keys, in list order
    bool has_show_today = false;
};

// The clip table: "filename", "level", ..., "show_today".
const TableLayout& clip_table_layout();
// The advert table: "filename", "name", ..., "score".
const TableLayout& advert_table_layout();

class ContentTable {
  public:
    using Row = std::map<std::string, std::string, std::less<>>;

    // Creates the table when missing.
    ContentTable(Database& db, const TableLayout& layout);

    const TableLayout& layout() const { return layout_; }

    // Adds one row; columns not given are stored as the empty text, names outside the layout are
    // an error (DatabaseError).
    void insert(const Row& values);
    // Every row in the order asked for (show_today needs a table that has that column).
    std::vector<Row> rows(ListOrder order) const;
    // The content list: a JSON array of one object per row.
    std::shared_ptr<const std::string> list_json(ListOrder order);

  private:
    std::string select_sql(ListOrder order) const;
    void invalidate();

    Database& db_;
    const TableLayout& layout_;
    std::mutex cache_mutex_;
    std::map<ListOrder, std::shared_ptr<const std::string>> cache_;
    std::uint64_t generation_ = 0;  // raised by every write
};

}  // namespace server
