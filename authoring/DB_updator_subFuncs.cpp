/*
 * Turns the typed names into edits of raw subtitles and posts them. A mark edit parses the input,
 * fetches the server's list, works out all edits from that one snapshot and then sends them one at
 * a time, leaving its outcome in `message` for the panel. The parsing and editing steps touch
 * neither network nor scene, so they can be used on their own. The cached list is read by a
 * separate function and plays no part in an edit.
 */
#include "authoring/DB_updator_subFuncs.h"

#include <fmt/format.h>

#include "authoring/ToolAdminToken.h"
#include "clips/vesk_CatalogueError.h"
#include "clips/vesk_DownloadDB_process.h"
#include "clips/vesk_ListDataSet.h"
#include "core/String_works.h"
#include "platform/base/Log.h"
#include "platform/base/TextFile.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::string remove_all(std::string text, std::string_view part) {
    // An empty part would be found at the same place for ever and the loop would not end.
    if (part.empty()) return text;
    // The search goes on from the cut itself, not after it, because the following text has moved
    // there: removing "ab" from "ababc" cuts twice at 0 and leaves "c".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
    return text;
}

void set_active(const engine::ObjectRef& object, bool on) {
    if (engine::GameObject* o = object.get()) o->set_active(on);
}

// For a reply already known to be an error. Status 0 stands for a request that got no HTTP answer,
// so only the client's own error text can explain it; otherwise the status and the trimmed body
// do.
std::string failure_of(const http::Pending& reply) {
    if (reply.status() == 0) return reply.error();
    return fmt::format("HTTP {} {}", reply.status(), std::string(base::trim(reply.body())));
}

}  // namespace

DB_updator_subFuncs::DB_updator_subFuncs()
    : mark_CAN_PLAY_WITH_NEW_PLUGIN(vesk_Statics::mark_CAN_PLAY_WITH_NEW_PLUGIN),
      url_update_rawSubtitles(script_url(kRawSubtitleScript)) {}

// " a, ,b " gives the names "a" and "b" with `refused` at 1. An input of separators alone can
// still return a list, with no names in it, so callers test both for nothing and for an empty
// `names`.
std::optional<DB_updator_subFuncs::Names> DB_updator_subFuncs::get_name_list(
    std::string_view input) {
    const std::string_view text = base::trim(input);
    if (text.empty()) return std::nullopt;
    Names list;
    const auto pieces = String_works::get_divided_views(text, kNameSeparator);
    // When the splitter returns nothing, the whole text is taken as a single name.
    for (std::string_view piece : pieces ? *pieces : std::vector<std::string_view>{text}) {
        const std::string_view name = base::trim(piece);
        if (name.empty())
            ++list.refused;
        else
            list.names.emplace_back(name);
    }
    return list;
}

// The path must have been set in vesk_Statics beforehand. A missing file is an ordinary state and
// is logged as information, while a file that does not parse is logged as a warning; both give
// nothing.
vesk_Statics::ListDataSets DB_updator_subFuncs::load_all_listDataset() {
    const std::string& path = vesk_Statics::local_contentList_fullPath;
    try {
        return vesk_DownloadDB_process::jsonTxt_to_listDataSet(base::read_text_file(path));
    } catch (const base::FileError& error) {
        base::log_info(fmt::format("no cached clip list to check: {}", error.what()));
    } catch (const vesk_CatalogueError& error) {
        base::log_warning(
            fmt::format("the cached clip list {} does not read: {}", path, error.what()));
    }
    return std::nullopt;
}

// Looks for the mark's text anywhere in the raw subtitle and without its separator, so either
// separator form counts as marked.
bool DB_updator_subFuncs::is_recording_PLAY_WITH_NEW_PLUGIN(const vesk_ListDataSet& record) const {
    return record.raw_subtitle.find(mark_CAN_PLAY_WITH_NEW_PLUGIN) != std::string::npos;
}

// Appends without looking for an existing mark; collect_mark_edits filters out marked records
// first.
std::string DB_updator_subFuncs::get_new_rawSubtitle_CAN_PLAY(
    const vesk_ListDataSet& record) const {
    return record.raw_subtitle + std::string(kMarkSeparator) + mark_CAN_PLAY_WITH_NEW_PLUGIN;
}

// Takes out every occurrence in both separator forms, with and without the space. Neither form
// contains the other, so each needs its own pass.
std::string DB_updator_subFuncs::get_new_rawSubtitle_CANT_PLAY(
    const vesk_ListDataSet& record) const {
    std::string raw = remove_all(record.raw_subtitle,
                                 std::string(kMarkSeparator) + mark_CAN_PLAY_WITH_NEW_PLUGIN);
    return remove_all(std::move(raw),
                      std::string(kSpacedMarkSeparator) + mark_CAN_PLAY_WITH_NEW_PLUGIN);
}

std::vector<DB_updator_subFuncs::Edit> DB_updator_subFuncs::collect_mark_edits(
    const std::vector<std::string>& names, const Records& records, bool is_add) const {
    std::vector<Edit> edits;
    for (const std::string& name : names)
        for (const auto& record : records) {
            // An element that did not read has no raw subtitle to edit.
            if (record->is_having_error || record->common_fileName != name) continue;
            // One comparison serves both directions: adding skips records that have the mark,
            // removing skips those that lack it. A name typed twice yields the same edit twice,
            // since both are computed from the unchanged record, so the mark is not doubled in the
            // text.
            if (is_recording_PLAY_WITH_NEW_PLUGIN(*record) == is_add) continue;
            edits.emplace_back(std::string(base::trim(record->common_fileName)),
                               is_add ? get_new_rawSubtitle_CAN_PLAY(*record)
                                      : get_new_rawSubtitle_CANT_PLAY(*record));
        }
    return edits;
}

// The raw subtitle is trimmed at its ends only here, so the edits themselves keep the text as it
// was joined or cut.
std::vector<http::FormField> DB_updator_subFuncs::raw_subtitle_form(
    const Edit& edit, const std::string& admin_token) {
    return {{"filename", edit.first},
            {"pw", vesk_Statics::url_pw()},
            {"raw_subtitles", std::string(base::trim(edit.second))},
            {std::string(ToolAdminToken::kField), admin_token}};
}

// Joined without adding a slash: the folder constant brings its own at both ends, so the host is
// expected without one.
std::string DB_updator_subFuncs::script_url(std::string_view script) {
    return vesk_Statics::main_host() + std::string(kTestFolder) + std::string(script);
}

engine::Routine DB_updator_subFuncs::IEnum_operate_update_to_PLAY_WITH_NEW_PLUGIN(
    engine::ObjectRef overlay, engine::Ref<widgets::TextInput> input) {
    co_await IEnum_operate_mark(std::move(overlay), std::move(input), true);
}

engine::Routine DB_updator_subFuncs::IEnum_operate_remove_to_PLAY_WITH_NEW_PLUGIN(
    engine::ObjectRef overlay, engine::Ref<widgets::TextInput> input) {
    co_await IEnum_operate_mark(std::move(overlay), std::move(input), false);
}

engine::Routine DB_updator_subFuncs::IEnum_operate_mark(engine::ObjectRef overlay,
                                                        engine::Ref<widgets::TextInput> input,
                                                        bool is_add) {
    // Cleared first, so an outcome of the previous edit cannot be taken for this one's.
    message.clear();
    set_active(overlay, true);
    const std::optional<Names> list = get_name_list(input ? input->value() : std::string());
    if (!list || list->names.empty()) {
        base::log_info(std::string(kNoList));
        message = "파일 코드를 입력하세요.";
        set_active(overlay, false);
        co_return;
    }
    // The rows as the server holds them now, not as they were cached.
    http::Pending reply =
        http::client(engine()).post_form(script_url(kListScript), {{"pw", vesk_Statics::url_pw()}});
    co_await http::wait(reply);
    Records records;
    // Collects either kind of failure, a failed request or a list that does not parse, so that
    // both leave through the same exit before anything is written.
    std::string problem;
    if (reply.is_error()) {
        problem = failure_of(reply);
    } else {
        try {
            records = vesk_DownloadDB_process::jsonTxt_to_listDataSet(reply.body());
        } catch (const vesk_CatalogueError& error) {
            problem = error.what();
        }
    }
    reply.reset();
    if (!problem.empty()) {
        base::log_warning(fmt::format("no mark was changed: the server's list: {}", problem));
        message = fmt::format("서버의 목록을 받지 못해 아무것도 바꾸지 않았습니다 ({}).", problem);
        set_active(overlay, false);
        co_return;
    }
    // All edits are fixed before the first write, so the replies to the writes do not influence
    // later ones.
    const std::vector<Edit> edits = collect_mark_edits(list->names, records, is_add);
    const std::string token = ToolAdminToken::read(engine());
    int failed = 0;
    for (const Edit& edit : edits) {
        std::vector<http::FormField> form = raw_subtitle_form(edit, token);
        co_await engine::next_frame();
        http::Pending post = http::client(engine()).post_form(url_update_rawSubtitles, form);
        co_await http::wait(post);
        base::log_info(fmt::format("raw subtitle of {}: {} {}", edit.first, post.status(),
                                   post.is_error() ? failure_of(post) : post.body()));
        // Failures are counted and the loop goes on, so a run can end with some clips changed and
        // others not.
        if (post.is_error()) ++failed;
    }
    // The size is cast to int so that the subtraction is signed. Five edits with two failures
    // report 3 changed and 2 failed; names that matched no record, or needed no change, are not
    // mentioned.
    message = fmt::format("바뀐 클립 {}개", static_cast<int>(edits.size()) - failed);
    if (failed > 0) message += fmt::format(" · 실패 {}개", failed);
    if (list->refused > 0) message += fmt::format(" · 빈 이름 {}개는 건너뜀", list->refused);
    co_await engine::next_frame();
    set_active(overlay, false);
}
