/*
 * Shows a pushed sentence as a card and takes the user from it to the study. set_contents fills
 * the card and fixes the two values the rest depends on, is_vesk and target_content_name. From
 * onClick_go a vesk card waits for the main controller and goes over the bridge, while an advert
 * card goes straight on if its package is present and otherwise asks, downloads and then goes.
 * is_going_ and downloading_ keep these paths from running twice. Popups are made beside the card,
 * so destroy_card removes them separately before the card itself.
 */
#include "adverts/Sentence_obj_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "adverts/Sentence_obj_deatilFunc.h"
#include "clips/PushBridge_manager.h"
#include "clips/SceneManager_vesk_main.h"
#include "core/ContentFileControls.h"
#include "core/ListDataSet.h"
#include "core/OneBtn_popupManager.h"
#include "core/Pelto_Statics.h"
#include "core/SceneNames.h"
#include "core/TweenShortcuts.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/http/Client.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Sprite.h"

namespace {

bool english() {
    return vesk_Statics::final_lANG_MODE == vesk_Statics::LANG_MODE::ENG;
}

void show(const engine::Ref<widgets::Label>& label, bool on) {
    if (label) label->object().set_active(on);
}

}  // namespace

Sentence_obj_manager::Sentence_obj_manager() {
    // Popups call back by these names: the question starts "IEnum_download_contents", the download
    // popup calls "onClick_cancel_download" and the failure popup "destroy_onePopup". The strings
    // here and at those show calls must agree.
    expose("onClick_go", &Sentence_obj_manager::onClick_go);
    expose("onClick_buttonX", &Sentence_obj_manager::onClick_buttonX);
    expose("onClick_cancel_download", &Sentence_obj_manager::onClick_cancel_download);
    expose("destroy_onePopup", &Sentence_obj_manager::destroy_onePopup);
    expose_routine("IEnum_download_contents", &Sentence_obj_manager::IEnum_download_contents);
}

// A negative size means unknown and gives no text. Below kDecimalBelowMegabytes one decimal is
// kept and the value is raised to at least 0.1, so 0.03 reads "0.1" and not "0.0". From that limit
// up the fraction is cut, not rounded: 25.9 becomes "25".
std::string Sentence_obj_manager::size_text(double megabytes) {
    if (megabytes < 0) return "";
    if (megabytes < kDecimalBelowMegabytes) return fmt::format("{:.1f}", std::max(megabytes, 0.1));
    return fmt::format("{}", static_cast<long long>(std::floor(megabytes)));
}

void Sentence_obj_manager::set_contents(const std::string& sentence, const std::string& pinyin,
                                        const std::string& meaning, const std::string& content_key,
                                        bool vesk, const std::string& red_word) {
    // All cells are hidden first, so a shorter sentence, or one shown in the single label, leaves
    // no cell of an earlier one visible.
    if (hanzis_manager)
        for (const engine::ObjectRef& cell : hanzis_manager->hanzis)
            if (cell) cell->set_active(false);
    // Cells need a vesk card, a red word and fewer than kMaxCellChars characters, counted as
    // characters and not bytes. Any other sentence goes to the single label.
    const bool in_cells =
        vesk && !red_word.empty() && base::utf8_characters(sentence).size() < kMaxCellChars;
    if (in_cells) {
        show(label_vidad, false);
        show_in_cells(sentence, red_word);
    } else if (label_vidad) {
        label_vidad->set_text(sentence);
        show(label_vidad, true);
    }
    if (label_pinyin) label_pinyin->set_text(pinyin);
    if (label_yisi) label_yisi->set_text(meaning);
    target_content_name = content_key;
    is_vesk = vesk;
}

void Sentence_obj_manager::show_in_cells(const std::string& sentence, const std::string& red_word) {
    if (!hanzis_manager) return;
    const std::vector<std::string> chars = base::utf8_characters(sentence);
    const std::vector<engine::ObjectRef>& cells = hanzis_manager->hanzis;
    // The shorter of the two sets the limit: characters beyond the last cell are not drawn, and
    // cells beyond the last character stay hidden.
    const std::size_t used = std::min(chars.size(), cells.size());
    float sum_x = 0;
    for (std::size_t i = 0; i < used; ++i) {
        if (!cells[i]) continue;
        cells[i]->set_active(true);
        if (auto* label = cells[i]->get<widgets::Label>()) {
            label->set_text(chars[i]);
            label->set_color(kCellColor);
        }
        sum_x += cells[i]->local_position().x;
    }
    // Shifts the root by the negative mean x of the cells in use, which centres them: cells at 0,
    // 40 and 80 sum to 120, so the root goes to -40. The test for used also keeps the division
    // from meeting zero.
    if (engine::GameObject* root = hanzis_manager->object().find_child("root"); root && used > 0)
        ObjectHelper::set_local_x(*root, -sum_x / static_cast<float>(used));
    const std::size_t at = sentence.find(red_word);
    if (at == std::string::npos) return;
    // find gives a byte offset but cells go by character, so the text before the match is counted
    // in characters. With three-byte characters and the red word in third and fourth place, the
    // offset is 6, first is 2 and count is 2, and cells 2 and 3 turn red. Only the first
    // occurrence is coloured.
    const std::size_t first = base::utf8_characters(sentence.substr(0, at)).size();
    const std::size_t count = base::utf8_characters(red_word).size();
    for (std::size_t i = first; i < std::min(first + count, used); ++i)
        if (cells[i])
            if (auto* label = cells[i]->get<widgets::Label>()) label->set_color(kRedWordColor);
}

void Sentence_obj_manager::on_start() {
    start_routine(IEnum_start());
}

engine::Routine Sentence_obj_manager::IEnum_start() {
    ugm = ObjectHelper();
    TweenShortcuts::Scale(object(), 1, 1, 1, static_cast<float>(kAppearSeconds),
                          tween::Ease::ease_out_sine);
    co_await engine::next_frame();
    // is_vesk is read a frame after the start, so set_contents has to have run by then. Vesk cards
    // skip the request because onClick_go never asks them about a download.
    if (!is_vesk) start_routine(IEnum_ask_size());
}

engine::Routine Sentence_obj_manager::IEnum_ask_size() {
    // The folder the download takes the package from, so the size is the package's.
    size_request_ =
        http::client(engine()).head(DownLoadManager::get_package_url(target_content_name));
    co_await http::wait(size_request_);
    // The size is optional: each early return leaves filesize_mb as it was, and while that is
    // negative the question is asked without a size.
    if (!size_request_.is_success()) co_return;
    const std::optional<std::string> length = size_request_.header("Content-Length");
    if (!length) co_return;
    long long bytes = 0;
    const char* end = length->data() + length->size();
    const auto [at, error] = std::from_chars(length->data(), end, bytes);
    // The number has to fill the whole header: "1048576" passes, while "1048576 bytes" stops at
    // the space and is dropped, as is a negative value.
    if (error != std::errc() || at != end || bytes < 0) co_return;
    filesize_mb = static_cast<double>(bytes) / kBytesPerMegabyte;
}

engine::GameObject* Sentence_obj_manager::beside() {
    return ObjectHelper::get_parentObj(object());
}

engine::GameObject& Sentence_obj_manager::make_popup(const engine::Template& source,
                                                     const char* name) {
    engine::GameObject& popup = ObjectHelper::create_obj(source, beside(), name);
    // Over the card, which is over the scene's own popups.
    const auto* card_layer = object().get<widgets::Panel>();
    // The depth is relative to the card, so a card at 40 puts its popup at 41. If either has no
    // Panel, the popup keeps the depth it was made with.
    if (auto* layer = popup.get<widgets::Panel>(); layer && card_layer)
        layer->set_depth(card_layer->depth() + 1);
    return popup;
}

void Sentence_obj_manager::onClick_go() {
    // None of the methods here lowers this flag again, so a card departs at most once.
    if (is_going_) return;
    if (is_vesk) {
        is_going_ = true;
        // The wait that follows can last as long as the main controller's download, so the button
        // stops taking taps and says that it is loading. The X is hidden as well, which leaves
        // Back to close the card.
        if (btn_go) {
            if (auto* collider = btn_go->get<widgets::BoxCollider>()) collider->set_enabled(false);
            if (engine::GameObject* label = btn_go->find_child("Label_go"))
                if (auto* text = label->get<widgets::Label>())
                    text->set_text(english() ? kLoadingVideo_eng : kLoadingVideo);
            if (engine::GameObject* background = btn_go->find_child("Background"))
                if (auto* sprite = background->get<widgets::Sprite>())
                    sprite->set_alpha(kWaitingButtonAlpha);
        }
        if (engine::GameObject* row = btn_go ? btn_go->parent() : nullptr)
            if (engine::GameObject* x = row->find_child("Button_x")) x->set_active(false);
        start_routine(IEnum_wait_and_go_vesk());
        return;
    }
    if (ContentFileControls().do_we_have_contentFile(target_content_name)) {
        is_going_ = true;
        start_routine(IEnum_goto_advert_study());
        return;
    }
    // The question is made once and reused: its second button only hides it, so a later press
    // finds it still there.
    if (!twoBtn_popup) {
        if (twoBtn_popup_prefab.empty()) {
            base::log_error("pushed card: no download question template");
            return;
        }
        engine::GameObject& popup = make_popup(twoBtn_popup_prefab, kTwoBtnPopupName);
        twoBtn_popup = popup.get<TwoBtn_popupManager>();
    }
    if (!twoBtn_popup) return;
    std::string message = kAskDownload;
    // Only a known size is added, on a second line of the message.
    if (filesize_mb >= 0) message += "\r\n( 파일크기: " + size_text(filesize_mb) + "MB )";
    twoBtn_popup->show(message, &object(), "IEnum_download_contents", &twoBtn_popup->object(),
                       "unshow", kAskFontSize);
}

engine::Routine Sentence_obj_manager::IEnum_wait_and_go_vesk() {
    // The controller is looked up anew on each check, so the wait also covers the time before it
    // exists.
    co_await engine::wait_until([this] {
        engine::GameObject* controller = engine().find(kControllerName);
        auto* main = controller ? controller->get<SceneManager_vesk_main>() : nullptr;
        return main != nullptr && main->is_finish_download;
    });
    engine::GameObject* bridge_object = engine().find(PushBridge_manager::kObjectName);
    auto* bridge = bridge_object ? bridge_object->get<PushBridge_manager>() : nullptr;
    // A missing bridge and a refusal end the same way: is_going_ stays up, so the go button does
    // nothing more.
    if (bridge == nullptr || !bridge->go_study(target_content_name, object()))
        base::log_warning(fmt::format("pushed card: {} cannot be studied; Back closes the card",
                                      target_content_name));
}

engine::Routine Sentence_obj_manager::IEnum_download_contents() {
    // downloading_ stays up through the whole wait below, so a second start by name ends here.
    if (is_going_ || downloading_) co_return;
    if (twoBtn_popup) twoBtn_popup->unshow();
    engine::GameObject* holder = engine().find(DownLoadManager::kObjectName);
    downloadManager = holder ? holder->get<DownLoadManager>() : nullptr;
    if (!downloadManager) {
        base::log_error("pushed card: no package downloader in this scene");
        co_return;
    }
    engine::GameObject* popup_object = engine().find(kDownloadPopupName);
    // A popup already present under this name is reused, and the template serves only when there
    // is none.
    if (popup_object == nullptr && !download_popup_prefab.empty())
        popup_object = &make_popup(download_popup_prefab, kDownloadPopupName);
    download_popupManager = popup_object ? popup_object->get<Download_popupManager>() : nullptr;
    if (download_popupManager) {
        download_popupManager->set_btnX_event(&object(), "onClick_cancel_download");
        download_popupManager->show(filesize_mb >= 0
                                        ? std::string(kDownloading) + " (" +
                                              size_text(filesize_mb) + "MB)" + kPleaseWait
                                        : std::string(kDownloading) + kPleaseWait);
    }
    // The wait spans many frames, in which the downloader or the popup may go away. These local
    // references are tested again afterwards for that reason.
    engine::Ref<DownLoadManager> manager = downloadManager;
    engine::Ref<Download_popupManager> popup = download_popupManager;
    downloading_ = true;
    co_await manager->IEnum_download_contentFile(popup, target_content_name);
    downloading_ = false;
    if (!manager) co_return;
    // Cancelling hides the popup, and its inactive root is how this routine learns of it. This has
    // to be read before the unshow below, which would make every ending look like a cancel.
    const bool cancelled = popup && popup->root && !popup->root->active_self();
    if (popup) popup->unshow();
    // Success is tested before the cancel, so a package that arrived whole is still opened even if
    // the popup was closed at the last moment.
    if (manager->is_succeed) {
        is_going_ = true;
        start_routine(IEnum_goto_advert_study());
        co_return;
    }
    // The user ended this download, so no failure message follows.
    if (cancelled) co_return;
    if (!oneBtn_popup && !oneBtn_popup_prefab.empty())
        oneBtn_popup = make_popup(oneBtn_popup_prefab, kOneBtnPopupName).ref();
    if (auto* failure = oneBtn_popup ? oneBtn_popup->get<OneBtn_popupManager>() : nullptr)
        failure->show(kDownloadFailed, &object(), "destroy_onePopup", kFailureFontSize,
                      kFailureScale);
}

void Sentence_obj_manager::onClick_cancel_download() {
    // downloading_ is not lowered here; it falls when the awaited download returns, so no new one
    // can start before that.
    if (downloadManager) downloadManager->dispose_www();
    if (download_popupManager) download_popupManager->unshow();
}

void Sentence_obj_manager::destroy_onePopup() {
    if (oneBtn_popup) engine().destroy_immediate(*oneBtn_popup);
    // Clearing the reference lets close_own_popup move on to its next case and lets a later
    // failure make a new popup.
    oneBtn_popup = nullptr;
}

engine::Routine Sentence_obj_manager::IEnum_goto_advert_study() {
    // The card may open before the advert list has loaded the catalogue; the cached copy then
    // fills the static, which may still be empty afterwards.
    if (!Pelto_Statics::listDataSet_raw)
        Pelto_Statics::listDataSet_raw =
            Sentence_obj_deatilFunc().read_cached_listDataSet(Pelto_Statics::local_download_path);
    if (Pelto_Statics::listDataSet_raw)
        for (const auto& record : *Pelto_Statics::listDataSet_raw)
            if (record && record->common_fileName == target_content_name) {
                Pelto_Statics::transform_screen = record->transform;
                break;
            }
    // SceneManager_study reads both statics as it is created, so they have to be set before
    // load_scene.
    Pelto_Statics::target_contentName_from_pushSentence = target_content_name;
    Pelto_Statics::is_come_from_pushSentence = true;
    co_await engine::next_frame();
    engine().load_scene(scene_names::kAdvertStudy);
    // The routine goes on after the scene change, so the card has to outlive the old scene for
    // this wait to end. Only then is it destroyed, which keeps it on screen during the load.
    co_await engine::wait_until(
        [this] { return engine().active_scene_name() == scene_names::kAdvertStudy; });
    destroy_card();
}

bool Sentence_obj_manager::close_own_popup() {
    // One press of Back undoes one layer: the failure message first, then a running download, then
    // the question. Only when none of them is open does on_frame close the card.
    if (oneBtn_popup) {
        destroy_onePopup();
        return true;
    }
    if (downloading_) {
        onClick_cancel_download();
        return true;
    }
    // A hidden question still exists, so is_shown decides; testing the reference alone would use
    // up a press on nothing visible.
    if (twoBtn_popup && twoBtn_popup->is_shown()) {
        twoBtn_popup->unshow();
        return true;
    }
    return false;
}

void Sentence_obj_manager::on_frame() {
    if (!engine().input().take_back_key()) return;
    if (!close_own_popup()) close();
}

void Sentence_obj_manager::onClick_buttonX() {
    close();
}

void Sentence_obj_manager::close() {
    // Closing drops the pushed section targets, each with its own reset value. The way to the
    // study calls destroy_card directly and so keeps them.
    Pelto_Statics::target_section_from_pushNoti = -1;
    vesk_Statics::target_section_from_pushNoti = 0;
    destroy_card();
}

void Sentence_obj_manager::destroy_card() {
    for (engine::Ref<engine::GameObject> popup :
         {twoBtn_popup ? twoBtn_popup->object().ref() : engine::ObjectRef(),
          download_popupManager ? download_popupManager->object().ref() : engine::ObjectRef(),
          oneBtn_popup})
        if (popup) engine().destroy_immediate(*popup);
    // Last of all, since the members belong to the card; nothing may use them after this call.
    engine().destroy_immediate(object());
}
