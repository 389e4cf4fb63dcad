#include "server/ContentTable.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace server {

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

ContentTable::ContentTable(Database& db, const TableLayout& layout) : db_(db), layout_(layout) {
    std::string columns;
    for (std::string_view column : layout_.columns)
        columns += fmt::format(", \"{}\" TEXT NOT NULL DEFAULT ''", column);
    db_.run(
        fmt::format("CREATE TABLE IF NOT EXISTS \"{}\" (id INTEGER PRIMARY KEY AUTOINCREMENT{})",
                    layout_.table, columns));
}

void ContentTable::insert(const Row& values) {
    for (const auto& [name, value] : values)
        if (std::find(layout_.columns.begin(), layout_.columns.end(), name) ==
            layout_.columns.end())
            throw DatabaseError(fmt::format("table {} has no column {}", layout_.table, name));
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
        names += fmt::format("{}\"{}\"", i ? ", " : "", layout_.columns[i]);
        marks += fmt::format("{}?{}", i ? ", " : "", i + 1);
    }
    Statement insert = db_.prepare(
        fmt::format("INSERT INTO \"{}\" ({}) VALUES ({})", layout_.table, names, marks));
    for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
        auto it = values.find(layout_.columns[i]);
        insert.bind(static_cast<int>(i) + 1, it == values.end() ? std::string_view() : it->second);
    }
    insert.step();
    invalidate();
}

std::string ContentTable::select_sql(ListOrder order) const {
    std::string names;
    for (std::size_t i = 0; i < layout_.columns.size(); ++i)
        names += fmt::format("{}\"{}\"", i ? ", " : "", layout_.columns[i]);
    std::string order_by = "id";
    if (order == ListOrder::show_today) {
        if (!layout_.has_show_today)
            throw DatabaseError(fmt::format("table {} has no show_today", layout_.table));
        order_by = "TRIM(show_today) = '', TRIM(show_today), id";
    }
    return fmt::format("SELECT {} FROM \"{}\" ORDER BY {}", names, layout_.table, order_by);
}

std::vector<ContentTable::Row> ContentTable::rows(ListOrder order) const {
    Statement select = db_.prepare(select_sql(order));
    std::vector<Row> result;
    while (select.step()) {
        Row row;
        for (std::size_t i = 0; i < layout_.columns.size(); ++i)
            row.emplace(layout_.columns[i], select.column_text(static_cast<int>(i)));
        result.push_back(std::move(row));
    }
    return result;
}

std::shared_ptr<const std::string> ContentTable::list_json(ListOrder order) {
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(cache_mutex_);
        if (auto it = cache_.find(order); it != cache_.end()) return it->second;
        generation = generation_;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Row& row : rows(order)) {
        nlohmann::ordered_json element = nlohmann::ordered_json::object();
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

void ContentTable::invalidate() {
    std::lock_guard lock(cache_mutex_);
    cache_.clear();
    ++generation_;
}

}  // namespace server
