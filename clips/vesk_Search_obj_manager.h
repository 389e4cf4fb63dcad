#pragma once
// The clip catalogue's search panel, opened in the front-most widget root of "0_Main_vesk" or
// "1_List_vesk". A search trims the keyword, checks its length for the language (English at
// least three characters, Korean at least two; Japanese any), collapses runs of spaces and
// matches the lower-case keyword against each clip's level text, series name and keywords,
// case-folded. Error records are never results. Matches open in the list scene; otherwise the
// panel shows why and stays.
//
// Operations that buttons may name: "onClick_search", "onClick_x".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clips/vesk_DownloadDB_process.h"
#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class vesk_Search_obj_manager : public engine::Component {
  public:
    using Records = vesk_DownloadDB_process::Records;

    static constexpr std::size_t kMinLengthEnglish = 3;
    static constexpr std::size_t kMinLengthKorean = 2;
    // Runs of spaces are collapsed by this many passes of "  " -> " ".
    static constexpr int kSpaceCollapsePasses = 3;
    static constexpr const char* kMainScene = "0_Main_vesk";
    static constexpr const char* kListScene = "1_List_vesk";

    // Set in the template.
    engine::Ref<widgets::TextInput> input_keyword;
    engine::Ref<widgets::Label> label_result;
    engine::ObjectRef root;

    // What a search came to: the results and the lower-case keyword, or the message to show.
    struct Outcome {
        bool found = false;
        std::string keyword;
        std::string message;
        Records records;
    };
    static Outcome search(std::string_view input, vesk_Statics::LANG_MODE mode,
                          const vesk_DownloadDB_process::OptionalRecords& all);
    static std::string too_short_message(vesk_Statics::LANG_MODE mode);
    static std::string empty_message(vesk_Statics::LANG_MODE mode);
    static std::string no_result_message(vesk_Statics::LANG_MODE mode);

    vesk_Search_obj_manager();
    void onClick_search();
    void onClick_x();

  protected:
    void on_start() override;

  private:
    void operate_search_keyword(const Outcome& outcome);
    void show_message(const std::string& text);
};
