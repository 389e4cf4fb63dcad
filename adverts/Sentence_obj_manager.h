#pragma once
// The pushed-sentence card's own behaviour. It asks the size of the advert package once it has
// started (from the folder the download uses). Its go button starts the study: a clip card
// disables the button and waits for the clip main scene to finish its list, then hands the clip
// to PushBridge_manager (the clip study removes the card once it takes the section); an advert
// card opens "2_Study" when the package is on the phone, else asks to download it first, with
// progress, cancel and a failure popup that leaves the card ready for another try. The close
// button and the Back key close the card (its own popup first, when one shows); one Back press
// closes one thing. Closing clears the notified sections; the way into the advert study keeps it.
//
// Operations that buttons may name: "onClick_go", "onClick_buttonX", "onClick_cancel_download",
// "destroy_onePopup"; the routine "IEnum_download_contents".
#include <string>

#include "adverts/push_obj_hanzis_manager.h"
#include "core/DownLoadManager.h"
#include "core/Download_popupManager.h"
#include "core/ObjectHelper.h"
#include "core/TwoBtn_popupManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"
#include "platform/http/Pending.h"
#include "platform/widgets/Color.h"
#include "platform/widgets/Label.h"

class Sentence_obj_manager : public engine::Component {
  public:
    static constexpr const char* kTwoBtnPopupName = "twoBtn_popup_so";
    static constexpr const char* kOneBtnPopupName = "oneBtn_popup_so";
    static constexpr const char* kDownloadPopupName = "download_popup_";
    static constexpr const char* kControllerName = "0_SceneManager";
    static constexpr widgets::Color kCellColor = widgets::Color::from_bytes(70, 70, 70);
    static constexpr widgets::Color kRedWordColor = widgets::Color::from_bytes(255, 89, 77);
    static constexpr float kWaitingButtonAlpha = 0.31888f;
    static constexpr int kAskFontSize = 30;
    static constexpr int kFailureFontSize = 33;
    static constexpr float kFailureScale = 1.0f;
    static constexpr double kBytesPerMegabyte = 1000000.0;
    // Below this many megabytes the size shows one decimal.
    static constexpr double kDecimalBelowMegabytes = 10.0;
    static constexpr double kAppearSeconds = 0.25;
    // A clip card's sentence this long or longer goes in one label, without the red word.
    static constexpr std::size_t kMaxCellChars = 15;

    static constexpr const char* kAskDownload = "해당 컨텐츠를 다운로드 하시겠습니까?";
    static constexpr const char* kDownloading = "컨텐츠를 다운로드합니다.";
    static constexpr const char* kPleaseWait = "\r\n잠시 기다려 주세요 ...";
    static constexpr const char* kDownloadFailed =
        "다운로드에 실패하였습니다.\r\n 네트워크를 확인하십시오.";
    static constexpr const char* kLoadingVideo = "영상을 불러오고 있습니다.";
    static constexpr const char* kLoadingVideo_eng = "The video is being loaded.";

    // Set in the scene.
    engine::Ref<widgets::Label> label_vidad;
    engine::Ref<widgets::Label> label_pinyin;
    engine::Ref<widgets::Label> label_yisi;
    engine::Ref<widgets::Label> btn_label;
    engine::Ref<push_obj_hanzis_manager> hanzis_manager;
    engine::ObjectRef btn_go;
    engine::Template download_popup_prefab;
    engine::Template twoBtn_popup_prefab;
    engine::Template oneBtn_popup_prefab;

    // Set by code.
    std::string target_content_name;
    bool is_vesk = false;
    // Megabytes of the advert package, -1 until known.
    double filesize_mb = -1;
    engine::Ref<DownLoadManager> downloadManager;
    engine::Ref<Download_popupManager> download_popupManager;
    engine::Ref<TwoBtn_popupManager> twoBtn_popup;
    engine::ObjectRef oneBtn_popup;
    ObjectHelper ugm;

    Sentence_obj_manager();

    // The card's texts: the sentence in cells (a clip card with a red word and a sentence shorter
    // than kMaxCellChars characters) or in label_vidad, pinyin, meaning, the key and the kind.
    void set_contents(const std::string& sentence, const std::string& pinyin,
                      const std::string& meaning, const std::string& content_key, bool vesk,
                      const std::string& red_word);

    void onClick_go();
    void onClick_buttonX();
    engine::Routine IEnum_download_contents();
    void onClick_cancel_download();
    void destroy_onePopup();

    // "3.4" below 10 MB (at least 0.1), whole megabytes from there; empty when unknown.
    static std::string size_text(double megabytes);
    // Destroys the card at once and clears the notified sections.
    void close();

  protected:
    void on_start() override;
    void on_frame() override;

  private:
    engine::Routine IEnum_start();
    engine::Routine IEnum_ask_size();
    engine::Routine IEnum_wait_and_go_vesk();
    engine::Routine IEnum_goto_advert_study();
    void show_in_cells(const std::string& sentence, const std::string& red_word);
    engine::GameObject* beside();
    // An instance of the popup template beside the card, drawn over it.
    engine::GameObject& make_popup(const engine::Template& source, const char* name);
    bool close_own_popup();
    // The card and the popups it made, at once.
    void destroy_card();

    http::Pending size_request_;
    bool is_going_ = false;
    bool downloading_ = false;
};
