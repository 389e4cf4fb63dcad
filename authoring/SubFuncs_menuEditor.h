#pragma once
// The category menu editor's companion: it fetches the English menu text, shows it in 30
// editable rows (copies "linelist_0" .. "linelist_29" of the row template, 68 apart) and writes
// the rows back as the menu text the clip main scene's reader takes.
//
// Reading: records at "@" (a text without "@" is one record), fields at "#" (String_works
// splitting), missing fields empty, the toggle on when the fourth field trimmed is "true". Only
// the first 30 records fit; `loaded_row_count` tells how many the text held.
// Writing: each row's fields trimmed, "code#title#weight#true|false", the 30 rows joined by "@".
// A row that holds anything needs a whole-number weight the reader orders (-11 to 10), and no
// field may hold "#" or "@" (they would split it): otherwise nothing is sent. A save that the
// server did not take (no answer or an error status) counts as failed.
//
// After each load or save `is_error` tells whether it failed and `message` what the editor has
// to say (empty when nothing). Requests are routine locals, so they end with their routine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"

class menuEditor_oneLine_manager;

class SubFuncs_menuEditor : public engine::Component {
  public:
    static constexpr int kRowCount = 30;
    static constexpr float kRowGap = 68.0f;
    static constexpr std::string_view kRowPrefix = "linelist_";
    static constexpr std::string_view kRecordSeparator = "@";
    static constexpr std::string_view kFieldSeparator = "#";
    static constexpr std::string_view kTrue = "true";
    static constexpr std::string_view kFalse = "false";
    // The weights whose grade the menu reader keeps within its order.
    static constexpr int kMinWeight = -11;
    static constexpr int kMaxWeight = 10;

    // One row as the editor holds it.
    struct Row {
        std::string code;
        std::string title;
        std::string weight;
        bool is_latest = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    // The 30 row objects of the last good load; nothing before it.
    std::optional<std::vector<engine::ObjectRef>> one_line_lists;
    bool is_error = false;
    std::string message;
    // The records the last good load's text held (more than kRowCount: some were not shown).
    int loaded_row_count = 0;

    // Fetches the menu and builds the rows from `row_template`; the rows stay as they were when
    // the fetch fails.
    engine::Routine IEnum_get_editMenu_fromServer(std::string menu_url,
                                                  engine::ObjectRef row_template,
                                                  engine::ObjectRef centre_group);
    // Writes the rows back; `menu_url` is not used.
    engine::Routine IEnum_save_operation(std::string update_url, std::string menu_url);

    // Every record of the menu text, as read.
    static std::vector<Row> read_rows(std::string_view text);
    // The rows as the menu text, each field trimmed.
    static std::string menu_text(const std::vector<Row>& rows);
    // Why the row (the n-th, from 1) cannot be saved; nothing when it can.
    static std::optional<std::string> check_row(const Row& row, int n);
    // What the rows shown hold now.
    std::vector<Row> rows_on_screen() const;
    static std::vector<http::FormField> save_form(const std::string& menu_text,
                                                  const std::string& admin_token);
    // The menu file's address and the script that saves it (the English menu, in any mode).
    static std::string menu_url();
    static std::string update_url();

  private:
    static void fill(menuEditor_oneLine_manager& line, const Row& row);
};
