/*
 * Turns the delimited menu text into rows of input widgets and back. A load fetches the text,
 * parses it, destroys the previous rows and builds new ones from the template; a save reads the
 * widgets, checks the rows in order, joins them and posts the result. one_line_lists links the
 * two: a save before the first good load is refused. Both routines report through is_error and
 * message, so a caller reads these after the routine has ended and before it starts another.
 */
#include "authoring/SubFuncs_menuEditor.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "authoring/menuEditor_oneLine_manager.h"
#include "core/AntiCache.h"
#include "core/ObjectHelper.h"
#include "core/String_works.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Numbers.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUpdateScript = "/wuxlor/vesk_chinese_eng/update_menu.php";
constexpr std::size_t kFieldCount = 4;

// The pieces, or the whole text as its only piece when it holds no separator.
std::vector<std::string> split_or_whole(std::string_view text, std::string_view separator) {
    if (auto pieces = String_works::get_divided_strs(text, separator)) return *pieces;
    return {std::string(base::trim(text))};
}

std::string failure_of(const http::Pending& reply) {
    // Status 0 means that no HTTP answer came, so the client's own error text is given; otherwise
    // the status and the body, which may hold the script's explanation.
    if (reply.status() == 0) return reply.error();
    return fmt::format("HTTP {} {}", reply.status(), std::string(base::trim(reply.body())));
}

std::string value_of(const engine::Ref<widgets::TextInput>& input) {
    return input ? input->value() : std::string();
}

bool holds_separator(std::string_view field) {
    return field.find(SubFuncs_menuEditor::kFieldSeparator) != std::string_view::npos ||
           field.find(SubFuncs_menuEditor::kRecordSeparator) != std::string_view::npos;
}

}  // namespace

std::vector<SubFuncs_menuEditor::Row> SubFuncs_menuEditor::read_rows(std::string_view text) {
    // A byte order mark would otherwise become part of the first row's code.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<Row> rows;
    for (const std::string& record : split_or_whole(text, kRecordSeparator)) {
        std::vector<std::string> fields = split_or_whole(record, kFieldSeparator);
        // Grows short records to four fields, so the indexing below stays in range; fields past
        // the fourth are kept here but not read. "a#b" gives code a, title b, an empty weight and
        // the toggle off.
        fields.resize(std::max(fields.size(), kFieldCount));
        rows.push_back({fields[0], fields[1], fields[2], base::trim(fields[3]) == kTrue});
    }
    return rows;
}

std::string SubFuncs_menuEditor::menu_text(const std::vector<Row>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (i > 0) text += kRecordSeparator;
        // Trimming happens here and not in the widgets. A row of " c1 ", "Food", "3" with the
        // toggle on gives "c1#Food#3#true"; a blank row gives "###false", so blank rows keep their
        // place in the text.
        text += fmt::format("{}#{}#{}#{}", base::trim(row.code), base::trim(row.title),
                            base::trim(row.weight), row.is_latest ? kTrue : kFalse);
    }
    return text;
}

std::optional<std::string> SubFuncs_menuEditor::check_row(const Row& row, int n) {
    // Tested on the untrimmed fields and before the blank-row exit, so a stray separator is
    // reported first whatever the weight holds.
    for (const std::string* field : {&row.code, &row.title, &row.weight})
        if (holds_separator(*field))
            return fmt::format("{}번째 줄: \"#\"과 \"@\"은 메뉴의 구분 기호라 쓸 수 없습니다.", n);
    const std::string_view weight = base::trim(row.weight);
    // The toggle counts as content: a row with nothing but the toggle on is not blank and fails
    // for want of a weight.
    const bool empty = base::trim(row.code).empty() && base::trim(row.title).empty() &&
                       weight.empty() && !row.is_latest;
    if (empty) return std::nullopt;
    const std::optional<std::int64_t> value = base::parse_int64(weight);
    if (!value || *value < kMinWeight || *value > kMaxWeight)
        return fmt::format("{}번째 줄: 순서는 {}에서 {} 사이의 정수여야 합니다.", n, kMinWeight,
                           kMaxWeight);
    return std::nullopt;
}

std::vector<SubFuncs_menuEditor::Row> SubFuncs_menuEditor::rows_on_screen() const {
    std::vector<Row> rows;
    if (!one_line_lists) return rows;
    for (const engine::ObjectRef& ref : *one_line_lists) {
        const engine::GameObject* object = ref.get();
        const auto* line = object != nullptr ? object->get<menuEditor_oneLine_manager>() : nullptr;
        // A reference that no longer leads to a row component still yields a blank row, so
        // positions stay aligned with the list and the row number in check_row's message is the
        // right one.
        if (line == nullptr) {
            rows.emplace_back();
            continue;
        }
        rows.push_back({value_of(line->input_code), value_of(line->input_title),
                        value_of(line->input_weight),
                        line->is_latest_order_toggle && line->is_latest_order_toggle->value()});
    }
    return rows;
}

void SubFuncs_menuEditor::fill(menuEditor_oneLine_manager& line, const Row& row) {
    if (line.input_code) line.input_code->set_value(row.code);
    if (line.input_title) line.input_title->set_value(row.title);
    if (line.input_weight) line.input_weight->set_value(row.weight);
    if (line.is_latest_order_toggle) line.is_latest_order_toggle->set_value(row.is_latest);
}

engine::Routine SubFuncs_menuEditor::IEnum_get_editMenu_fromServer(std::string menu_url,
                                                                   engine::ObjectRef row_template,
                                                                   engine::ObjectRef centre_group) {
    is_error = false;
    message.clear();
    http::Pending reply =
        http::client(engine()).get(AntiCache::URLAntiCacheRandomizer(std::move(menu_url)));
    co_await http::wait(reply);
    if (reply.is_error()) {
        is_error = true;
        message = fmt::format("메뉴를 받지 못했습니다 ({}).\r\n연결을 확인하고 다시 불러오세요.",
                              failure_of(reply));
        base::log_warning(fmt::format("the menu did not come: {}", failure_of(reply)));
        co_return;
    }
    // The rows are copies of the text, so the reply can be released before they are used.
    const std::vector<Row> rows = read_rows(reply.body());
    reply.reset();
    engine::GameObject* prefab = row_template.get();
    if (prefab == nullptr) {
        is_error = true;
        base::log_error("the menu editor has no row template");
        co_return;
    }
    // Switched on for the copying and off again after the last row. From here on the old rows are
    // replaced; both failures above return before this and leave them as they were.
    prefab->set_active(true);
    if (one_line_lists)
        for (const engine::ObjectRef& old : *one_line_lists)
            if (engine::GameObject* object = old.get()) engine().destroy_immediate(*object);
    std::vector<engine::ObjectRef> lines;
    const float top = prefab->local_position().y;
    for (int i = 0; i < kRowCount; ++i) {
        engine::GameObject& line =
            ObjectHelper::copy_obj(*prefab, std::string(kRowPrefix) + std::to_string(i));
        // y falls as i grows: with the template at 100, row 0 stands at 100, row 1 at 32 and row 2
        // at -36.
        ObjectHelper::set_local_y(line, top - static_cast<float>(i) * kRowGap);
        // Rows beyond the end of the text keep what the template holds.
        if (static_cast<std::size_t>(i) < rows.size())
            if (auto* manager = line.get<menuEditor_oneLine_manager>())
                fill(*manager, rows[static_cast<std::size_t>(i)]);
        lines.push_back(line.ref());
    }
    one_line_lists = std::move(lines);
    loaded_row_count = static_cast<int>(rows.size());
    // Not an error, but a save writes back just what is on screen: of 34 records loaded, the
    // message warns that the last 4 would be lost.
    if (loaded_row_count > kRowCount)
        message = fmt::format(
            "메뉴에 {}줄이 있어 처음 {}줄만 불러왔습니다. 저장하면 나머지 {}줄은 서버에서 "
            "지워집니다.",
            loaded_row_count, kRowCount, loaded_row_count - kRowCount);
    prefab->set_active(false);
    if (engine::GameObject* centre = centre_group.get()) centre->set_active(true);
}

engine::Routine SubFuncs_menuEditor::IEnum_save_operation(std::string update_url,
                                                          std::string /*menu_url*/) {
    is_error = false;
    message.clear();
    if (!one_line_lists) {
        is_error = true;
        message = "메뉴를 먼저 불러오세요.";
        co_return;
    }
    // A snapshot, checked as a whole before the request is built, so one bad row stops the save
    // and edits made while the request runs are not part of it.
    const std::vector<Row> rows = rows_on_screen();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::optional<std::string> problem = check_row(rows[i], static_cast<int>(i) + 1)) {
            is_error = true;
            message = *problem + "\r\n저장하지 않았습니다.";
            co_return;
        }
    http::Pending reply = http::client(engine()).post_form(
        std::move(update_url), save_form(menu_text(rows), ToolAdminToken::read(engine())));
    co_await http::wait(reply);
    base::log_info(fmt::format("menu save: {} {}", reply.status(),
                               reply.is_error() ? failure_of(reply) : reply.body()));
    if (reply.is_error()) {
        is_error = true;
        message = fmt::format("저장하지 못했습니다 ({}).\r\n줄은 입력한 그대로 남아 있습니다.",
                              failure_of(reply));
        co_return;
    }
    message = "저장했습니다.";
}

std::vector<http::FormField> SubFuncs_menuEditor::save_form(const std::string& menu_text,
                                                            const std::string& admin_token) {
    return {{"pw", vesk_Statics::url_pw()},
            {"content", menu_text},
            {std::string(ToolAdminToken::kField), admin_token}};
}

std::string SubFuncs_menuEditor::menu_url() {
    return vesk_Statics::url_menu_list_eng();
}

std::string SubFuncs_menuEditor::update_url() {
    return vesk_Statics::main_host() + std::string(kUpdateScript);
}
