#pragma once
// One site's content rows (clips or adverts) in SQLite, and the content list the phones read.
// Every column is text and every value of the list is a JSON string, in the column order of the
// table's layout. Rows are found by their "filename", which is unique: a second row of one code
// is never stored (a unique index, and the insert itself checks, for a table made before the
// index that holds a code twice already). The rendered
// list is cached and replaced whenever the table is written, so reads of an unchanged table cost
// no query. Each write is one transaction. Safe to use from several threads.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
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
    // New values for the columns named in `values` of every row whose filename is `filename`.
    struct Change {
        std::string filename;
        Row values;
    };

    // Creates the tables when missing.
    ContentTable(Database& db, const TableLayout& layout);

    const TableLayout& layout() const { return layout_; }

    // Adds one row; columns not given are stored as the empty text, names outside the layout are
    // an error (DatabaseError). False, and nothing stored, when a row of that filename exists.
    bool insert(const Row& values);
    // Applies the changes in order, all or none; the number of rows changed, counted per change
    // (a row changed twice counts twice). Names outside the layout are an error.
    std::size_t update(const std::vector<Change>& changes);
    // How many rows have this filename (more than one only in a table made before the unique
    // index).
    std::size_t count(std::string_view filename) const;
    // Every row in the order asked for (show_today needs a table that has that column).
    std::vector<Row> rows(ListOrder order) const;
    // The content list: a JSON array of one object per row.
    std::shared_ptr<const std::string> list_json(ListOrder order);
    // The content list when it is rendered already, without reading the table; else null.
    std::shared_ptr<const std::string> rendered_list(ListOrder order);

    // Counts one report that the content `filename` failed to play; false (nothing counted) when
    // no row has that filename.
    bool add_error_report(std::string_view filename);
    // Every reported filename with its count, by filename.
    std::vector<std::pair<std::string, long long>> error_reports() const;

  private:
    void check_columns(const Row& values) const;
    std::string select_sql(ListOrder order) const;
    void invalidate();

    Database& db_;
    const TableLayout& layout_;
    std::mutex cache_mutex_;
    std::map<ListOrder, std::shared_ptr<const std::string>> cache_;
    std::uint64_t generation_ = 0;  // raised by every write
};

}  // namespace server
