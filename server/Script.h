#pragma once
// The scripts of the makers' server: what each is called, who may call it, and the function
// that answers it. A script's function runs only after the request passed its access checks.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Exchange.h"
#include "server/HandlerSettings.h"
#include "server/Sites.h"

namespace server {

// What the answers of the write scripts hold exactly when the row was written.
inline constexpr std::string_view kDbAddSuccess = "db add success";
inline constexpr std::string_view kTextType = "text/plain; charset=utf-8";
inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";

struct ScriptCall {
    Site& site;
    const Request& request;
    const Form& form;
    const HandlerSettings& settings;
};

// What a script's body may be, and so how much of it is read.
enum class BodyKind {
    small_form,  // a read script's form: up to the small-form cap
    write_form,  // a write script's form: up to the write-form cap
    upload,      // a multipart upload: its file part up to its kind's cap, stored as it arrives
};

struct Script {
    SiteKind kind;
    std::string_view name;  // path below the site's prefix
    std::string_view method;
    bool needs_pw;
    bool needs_admin_token;
    BodyKind body;
    Response (*run)(const ScriptCall&);
    // When set: the answer if it is at hand without disk or database work (a content list
    // already rendered), or nothing, and then `run` answers. Called on an I/O thread.
    std::optional<Response> (*at_hand)(const ScriptCall&) = nullptr;
};

// Every script, clip and advert sites alike.
const std::vector<Script>& script_table();

// A text answer with `status`.
Response text_reply(std::string text, int status = 200);
// The first value of a form field, or nothing.
std::optional<std::string> field(const ScriptCall& call, std::string_view name);
// A 400 answer naming a form field that is missing.
Response missing_field(std::string_view name);
// The columns among `names` that the form sent, with the values sent.
ContentTable::Row sent_columns(const ScriptCall& call,
                               std::initializer_list<std::string_view> names);
// Sets `values` on the rows of the form's "filename"; answers how many rows changed.
Response update_rows_of_filename(const ScriptCall& call, ContentTable::Row values);
// The same for an update form: answers kDbAddSuccess when a row changed, else 404.
Response update_content_rows(const ScriptCall& call, ContentTable::Row values);
// Stores a new row of the form's "filename" with `values`, or refuses a missing or unsafe file
// code and one that has a row already (409); answers kDbAddSuccess once it is stored.
Response insert_row(const ScriptCall& call, ContentTable::Row values);

}  // namespace server
