#pragma once
// The database flag panel's companion: the name list of the panel's input, and the new-player
// mark ("♨" + "CAN_PLAY_WITH_NEW_PLUGIN" at the end of a clip's raw subtitle, which lets a test
// clip through to the phones) added to or taken out of the clips named.
//
// A mark edit starts from the row the server holds now (its content list is fetched for each
// edit), so nothing written on the server since the clip list was cached is lost; each clip
// whose row already has (add) or lacks (remove) the mark is left alone. Names are trimmed, and
// empty names are refused. Every write carries the admin token. The scripts are those of the
// test folder of the makers' main server, in every language mode. Requests are routine locals.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/http/Client.h"
#include "platform/widgets/TextInput.h"

class vesk_ListDataSet;

class DB_updator_subFuncs : public engine::Component {
  public:
    using Records = std::vector<std::shared_ptr<vesk_ListDataSet>>;

    static constexpr std::string_view kTestFolder = "/wuxlor/vesk_chinese_test/";
    static constexpr std::string_view kMakeTestScript = "Make_tesContent.php";
    static constexpr std::string_view kUnmakeTestScript = "unmake_testContent.php";
    static constexpr std::string_view kRawSubtitleScript = "Update_rawSubtitle.php";
    static constexpr std::string_view kListScript = "get_vesk_content_list.php";
    static constexpr std::string_view kNameSeparator = ",";
    static constexpr std::string_view kMarkSeparator = "♨";
    static constexpr std::string_view kSpacedMarkSeparator = "♨ ";
    static constexpr std::string_view kNoList = "string work parsing error!";

    // The names of the input, each trimmed, in input order; `refused` counts the empty ones
    // left out. Nothing for an input without a name.
    struct Names {
        std::vector<std::string> names;
        int refused = 0;
    };
    static std::optional<Names> get_name_list(std::string_view input);

    // One raw-subtitle write: a file code and its edited raw subtitle.
    using Edit = std::pair<std::string, std::string>;

    // What the last mark edit has to say (empty before the first).
    std::string message;

    DB_updator_subFuncs();

    // The records of the clip main scene's cache file; nothing when it is missing or unreadable.
    static vesk_Statics::ListDataSets load_all_listDataset();
    engine::Routine IEnum_operate_update_to_PLAY_WITH_NEW_PLUGIN(
        engine::ObjectRef overlay, engine::Ref<widgets::TextInput> input);
    engine::Routine IEnum_operate_remove_to_PLAY_WITH_NEW_PLUGIN(
        engine::ObjectRef overlay, engine::Ref<widgets::TextInput> input);
    bool is_recording_PLAY_WITH_NEW_PLUGIN(const vesk_ListDataSet& record) const;
    std::string get_new_rawSubtitle_CAN_PLAY(const vesk_ListDataSet& record) const;
    std::string get_new_rawSubtitle_CANT_PLAY(const vesk_ListDataSet& record) const;

    // For each name in order, each record of that code in list order that lacks (add) or has
    // (remove) the mark: its code and edited raw subtitle. Error records are left out.
    std::vector<Edit> collect_mark_edits(const std::vector<std::string>& names,
                                         const Records& records, bool is_add) const;
    static std::vector<http::FormField> raw_subtitle_form(const Edit& edit,
                                                          const std::string& admin_token);
    // A script of the test folder of the main server.
    static std::string script_url(std::string_view script);

  private:
    engine::Routine IEnum_operate_mark(engine::ObjectRef overlay,
                                       engine::Ref<widgets::TextInput> input, bool is_add);

    std::string mark_CAN_PLAY_WITH_NEW_PLUGIN;
    std::string url_update_rawSubtitles;
};
