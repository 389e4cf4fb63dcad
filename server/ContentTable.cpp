/*
 * Builds SQL from a table layout and keeps the rendered JSON lists in step with the rows. The
 * layout's column order drives the whole path: it numbers the insert's parameters, orders the
 * select and sets the key order of each JSON object. Values travel as bound parameters, while
 * column names go into the SQL text and so are checked against the layout first. Writers commit
 * and then call invalidate(); list_json() compares generation_ from before and after its read, and
 * the cache is touched only under cache_mutex_.
 */
#include "server/ContentTable.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace server {

// The layout is a function-local static because ContentTable keeps a reference to it: it has to
// outlive every table built on it.
const TableLayout& clip_table_layout() {
    static const TableLayout layout{
        "clip_contents",
        {"filename", "level", "sentence_count", "raw_subtitles", "upload_date", "update_date",
         "transform", "etc", "show_today"},
        true};
    return layout;
}

const TableLayout& advert_table_layout() {
    static const TableLayout layout{
        "advert_contents",
        {"filename", "name", "subname", "sentence_count", "download_site", "bytes", "transform",
         "etc", "ios_check", "level", "upload_date", "update_date", "score"},
        false};
    return layout;
}

namespace {

// One name whatever the layout, so two ContentTables over the same database add to the same report
// counts.
constexpr std::string_view kReportsTable = "error_reports";

}  // namespace

ContentTable::ContentTable(Database& db, const TableLayout& layout) : db_(db), layout_(layout) {
    // Each column brings its own leading comma because "id" always comes before it. IF NOT EXISTS
    // leaves an existing table as it is, so a column added to a layout later does not reach a
    // table already on disk.
    std::string columns;
    for (std::string_view column : layout_.columns)
        columns += fmt::format(", \"{}\" TEXT NOT NULL DEFAULT ''", column);
    db_.in_transaction([&] {
        db_.run(fmt::format(
            "CREATE TABLE IF NOT EXISTS \"{}\" (id INTEGER PRIMARY KEY AUTOINCREMENT{})",
            layout_.table, columns));
        db_.run(fmt::format("CREATE INDEX IF NOT EXISTS \"{0}_by_filename\" ON \"{0}\" (filename)",
                            layout_.table));
        db_.run(
            fmt::format("CREATE TABLE IF NOT EXISTS \"{}\" (filename TEXT PRIMARY KEY, "
                        "count INTEGER NOT NULL)",
                        kReportsTable));
    });
    // The unique index has a transaction of its own: when stored duplicates make it fail, only
    // this step is rolled back and the tables created above stay.
    try {
        db_.in_transaction([&] {
            db_.run(fmt::format(
                "CREATE UNIQUE INDEX IF NOT EXISTS \"{0}_one_per_filename\" ON \"{0}\" (filename)",
                layout_.table));
        });
    } catch (const DatabaseError& error) {
        base::log_warning(fmt::format(
            "table {} holds a file code twice, so it has no unique index; new codes are still "
            "checked: {}",
            layout_.table, error.what()));
    }
}

// update() writes these names into its SQL text, so this check limits them to the layout's own.
// For insert(), which walks the layout instead of the values, it turns a name that would be
// silently dropped into an error.
void ContentTable::check_columns(const Row& values) const {
    for (const auto& [name, value] : values)
        if (std::find(layout_.columns.begin(), layout_.columns.end(), name) ==
            layout_.columns.end())
            throw DatabaseError(fmt::format("table {} has no column {}", layout_.table, name));
}

bool ContentTable::insert(const Row& values) {
    check_columns(values);
    std::string names;
    std::string marks;
    // The position of "filename" among the parameters, so that the existence check reuses the
    // value being inserted. In the clip layout it is the first column, which gives "SELECT ?1,
    // ..., ?9 WHERE NOT EXISTS (... filename = ?1)".
    std::size_t filename_mark = 0;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
        names += fmt::format("{}\"{}\"", i ? ", " : "", layout_.columns[i]);
        marks += fmt::format("{}?{}", i ? ", " : "", i + 1);
        if (layout_.columns[i] == "filename") filename_mark = i + 1;
    }
    bool inserted = false;
    db_.in_transaction([&] {
        Statement insert =
            db_.prepare(fmt::format("INSERT INTO \"{0}\" ({1}) SELECT {2} WHERE NOT EXISTS "
                                    "(SELECT 1 FROM \"{0}\" WHERE filename = ?{3})",
                                    layout_.table, names, marks, filename_mark));
        for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
            auto it = values.find(layout_.columns[i]);
            insert.bind(static_cast<int>(i) + 1,
                        it == values.end() ? std::string_view() : it->second);
        }
        insert.step();
        // When the row exists already, the SELECT yields nothing, the statement still succeeds,
        // and the change count of 0 is the sign of it.
        inserted = db_.changes() > 0;
    });
    // Only after the commit: if the cache were dropped earlier, a reader could load the old rows
    // under the new generation and keep them as current.
    if (inserted) invalidate();
    return inserted;
}

std::size_t ContentTable::update(const std::vector<Change>& changes) {
    // All changes are checked before the transaction begins, so a bad name in the last one stops
    // the call before the first is written.
    for (const Change& change : changes)
        check_columns(change.values);
    std::size_t changed = 0;
    db_.in_transaction([&] {
        for (const Change& change : changes) {
            if (change.values.empty()) continue;
            std::string sets;
            // For the values "etc" and "level" this builds SET "etc" = ?1, "level" = ?2 and leaves
            // mark at 2, so the filename is ?3. The binding loop below walks the same sorted map
            // and therefore meets the same numbers.
            int mark = 0;
            for (const auto& [name, value] : change.values) {
                if (mark > 0) sets += ", ";
                sets += fmt::format("\"{}\" = ?{}", name, ++mark);
            }
            Statement statement = db_.prepare(fmt::format(
                "UPDATE \"{}\" SET {} WHERE filename = ?{}", layout_.table, sets, mark + 1));
            mark = 0;
            for (const auto& [name, value] : change.values)
                statement.bind(++mark, value);
            statement.bind(mark + 1, change.filename);
            statement.step();
            // SQLite counts the rows the WHERE matched, so a row set to the text it already holds
            // is counted too.
            changed += static_cast<std::size_t>(db_.changes());
        }
    });
    invalidate();
    return changed;
}

std::size_t ContentTable::count(std::string_view filename) const {
    auto lock = db_.read_lock();
    Statement select =
        db_.prepare(fmt::format("SELECT COUNT(*) FROM \"{}\" WHERE filename = ?1", layout_.table));
    select.bind(1, filename);
    // COUNT(*) without grouping yields exactly one row, 0 included, so the result of step() needs
    // no test.
    select.step();
    return static_cast<std::size_t>(select.column_int(0));
}

// The first report of an existing filename inserts a count of 1; the next one meets the primary
// key and raises it to 2. With no such content the SELECT is empty and changes() is 0. The content
// list does not hold these counts, so the cache stays.
bool ContentTable::add_error_report(std::string_view filename) {
    bool counted = false;
    db_.in_transaction([&] {
        // Only contents that exist are counted, so reports cannot grow the table without bound.
        Statement upsert =
            db_.prepare(fmt::format("INSERT INTO \"{}\" (filename, count) SELECT ?1, 1 "
                                    "WHERE EXISTS (SELECT 1 FROM \"{}\" WHERE filename = ?1) "
                                    "ON CONFLICT (filename) DO UPDATE SET count = count + 1",
                                    kReportsTable, layout_.table));
        upsert.bind(1, filename);
        upsert.step();
        counted = db_.changes() > 0;
    });
    return counted;
}

std::vector<std::pair<std::string, long long>> ContentTable::error_reports() const {
    auto lock = db_.read_lock();
    Statement select = db_.prepare(
        fmt::format("SELECT filename, count FROM \"{}\" ORDER BY filename", kReportsTable));
    std::vector<std::pair<std::string, long long>> reports;
    while (select.step())
        reports.emplace_back(select.column_text(0), select.column_int(1));
    return reports;
}

std::string ContentTable::select_sql(ListOrder order) const {
    std::string names;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i)
        names += fmt::format("{}\"{}\"", i ? ", " : "", layout_.columns[i]);
    std::string order_by = "id";
    if (order == ListOrder::show_today) {
        if (!layout_.has_show_today)
            throw DatabaseError(fmt::format("table {} has no show_today", layout_.table));
        // The first key is 0 for a dated row and 1 for a blank one, which puts blanks last; id
        // settles ties. Dates compare as text, so "2024-05-01" comes before "2024-05-02".
        order_by = "TRIM(show_today) = '', TRIM(show_today), id";
    }
    return fmt::format("SELECT {} FROM \"{}\" ORDER BY {}", names, layout_.table, order_by);
}

std::vector<ContentTable::Row> ContentTable::rows(ListOrder order) const {
    auto lock = db_.read_lock();
    Statement select = db_.prepare(select_sql(order));
    std::vector<Row> result;
    while (select.step()) {
        Row row;
        // Column i of the result is column i of the layout because select_sql() names them in that
        // order.
        for (std::size_t i = 0; i < layout_.columns.size(); ++i)
            row.emplace(layout_.columns[i], select.column_text(static_cast<int>(i)));
        result.push_back(std::move(row));
    }
    return result;
}

// The caller gets a share in the text, so a list still in use survives an invalidate() that drops
// it from the cache.
std::shared_ptr<const std::string> ContentTable::rendered_list(ListOrder order) {
    std::lock_guard lock(cache_mutex_);
    auto it = cache_.find(order);
    return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<const std::string> ContentTable::list_json(ListOrder order) {
    std::uint64_t generation = 0;
    if (auto list = rendered_list(order)) return list;
    {
        // The generation must be read before the rows. Taken afterwards, it would already include
        // a write that the rows missed, and the stale list would be cached.
        std::lock_guard lock(cache_mutex_);
        generation = generation_;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Row& row : rows(order)) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
        // Walks the layout and not the row, whose map is sorted by name. The lookup needs no test
        // for a missing key, since rows() fills in every layout column.
        for (std::string_view column : layout_.columns)
            element[std::string(column)] = row.find(column)->second;
        list.push_back(std::move(element));
    }
    // Stored text that is not valid UTF-8 must not make the whole list unreadable.
    auto text = std::make_shared<const std::string>(
        list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    std::lock_guard lock(cache_mutex_);
    // A write that landed while this list was built makes it stale: hand it out, keep it not.
    if (generation == generation_) cache_[order] = text;
    return text;
}

// Clearing and counting happen under one lock, so a list being built meanwhile finds either a
// changed generation or has its cached copy cleared here.
void ContentTable::invalidate() {
    std::lock_guard lock(cache_mutex_);
    cache_.clear();
    ++generation_;
}

}  // namespace server
