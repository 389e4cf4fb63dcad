#pragma once
// The related-clips popup of the clip study scene, on the popup template's root: the other
// clips of the studied clip's series in the upper row, and in the lower row the clips sharing
// one of its keywords (the keyword chosen by the keyword buttons) or, when no keyword has at
// least two, the ten latest uploads. Each row is culled by its own loop of the popup's
// Scroll_OnOff_manager in the band of world x kRelatedRowsMinX..kRelatedRowsMaxX, where the
// template places its root. Only the first eight tiles of a row and the three on each side of
// the studied clip load their thumbnails at once.
//
// A tapped tile studies its clip: the cached study file is used when it reads in full, else it
// is downloaded (Subfunc_show_relateVDO) and read again; then the study scene loads again with
// that clip. A failure retries the whole tap on the next frame; the tenth failure of the popup
// ends the tries with the loading cover hidden and a one-button popup that says so, and every
// later failure of the popup ends at once. While one tap's hand-off runs, further taps on tiles
// are ignored; the tapped record travels with the hand-off.
//
// Operations that buttons may name: "onClick_keyword", "onClick_thumb", "onClick_unshow" (each
// tapped button is the message's sender).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clips/Related_vdo_manager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollBar.h"
#include "platform/widgets/Sprite.h"

class Subfunc_show_relateVDO;

class Show_relateVDO_manager : public engine::Component {
  public:
    using Record = Related_vdo_manager::Record;
    using Records = Related_vdo_manager::Records;
    using Results = Related_vdo_manager::Results;
    using Tiles = std::vector<engine::ObjectRef>;

    static constexpr float kDefaultXGap = 465.0f;
    static constexpr int kLatestCount = 10;
    // Tiles 0..kEagerTiles load their thumbnails at once, and those within kTilesAroundStudied
    // of the studied clip's tile.
    static constexpr int kEagerTiles = 7;
    static constexpr int kTilesAroundStudied = 3;
    // Failures of the popup's hand-offs after which a further failure ends the tries.
    static constexpr int kMaxDownloadFailures = 10;
    static constexpr const char* kSeriesTitlePrefix = "# ";
    static constexpr const char* kKeywordTitle = "표현 관련 영상";
    static constexpr const char* kKeywordTitle_eng = "Clips with these expressions";
    static constexpr const char* kLatestTitle = "최신 영상";
    static constexpr const char* kLatestTitle_eng = "Latest clips";
    static constexpr const char* kGaveUpText =
        "영상을 불러오지 못했습니다.\n네트워크를 확인하신 후\n다시 시도해 주세요.";
    static constexpr const char* kGaveUpText_eng =
        "The video could not be loaded.\nPlease check your network\nand try again.";

    // ---- set in the template ----
    engine::ObjectRef rootObj;
    engine::ObjectRef seriesRelate_oneItem_prefab;
    engine::ObjectRef keywordRelate_oneItem_prefab;
    engine::Ref<widgets::Label> label_title_down;
    engine::Ref<widgets::Label> label_sharp_up;
    std::vector<engine::ObjectRef> down_sharp_btns;
    engine::ObjectRef loadingObj;
    engine::Ref<widgets::ScrollBar> scrollBar_seriesItems;
    engine::Ref<widgets::ScrollBar> scrollBar_keywordItems;
    // The rows' extents in their scroll views, sized to the tiles built (a row keeps its length
    // while the culler has tiles off).
    engine::Ref<widgets::Sprite> series_extent;
    engine::Ref<widgets::Sprite> keyword_extent;

    Show_relateVDO_manager();

    // Whether the clip's series holds any clip besides it.
    static bool can_show_related_vdos(const Record& target_listDataset);
    void initialize();
    void show_related_vod(const Record& target_listDataset);
    Tiles create_list_items(const Records& in_listdatasets, engine::GameObject& template_obj,
                            const Record& target_listDataset);
    void destory_if_exist(std::optional<Tiles>& objs);
    // The list at `index` (kept within the lists), or none when there are none.
    static Records get_listDataset_from_related_vdo_arraylist(
        const std::optional<Results>& related_vdo_arraylist, int index);
    static bool doWeHave_keyword_relatedList(const std::optional<Results>& expression_related_list);

    void onClick_keyword();
    void onClick_thumb();
    void onClick_unshow();

    // ---- for the tests ----
    const std::optional<Tiles>& series_tiles() const { return seriesRelate_items; }
    const std::optional<Tiles>& keyword_tiles() const { return keywordRelate_items; }
    const std::optional<Tiles>& latest_tiles() const { return latest_items; }
    int keyword_index() const { return target_keyword_index; }
    int failures() const { return download_failed_count; }
    bool is_handing_off() const { return is_handing_off_; }

  private:
    engine::Routine IEnum_onClick_thumb(Record record);
    void finish_tiles(Tiles& tiles, widgets::Sprite* extent, widgets::ScrollBar* bar);
    // The record of the tile above the tapped button: its loader's, else the tile's own.
    static Record record_of_tapped(engine::GameObject& button);
    void give_up();

    std::optional<Tiles> seriesRelate_items;
    std::optional<Tiles> keywordRelate_items;
    std::optional<Tiles> latest_items;
    float x_Gap = kDefaultXGap;
    Subfunc_show_relateVDO* subfuncs = nullptr;
    std::optional<Results> expression_related_list;
    int target_keyword_index = 0;
    std::unique_ptr<Related_vdo_manager> rvm;
    float current_index_ratio = 0.0f;
    int download_failed_count = 0;
    // Where the studied clip's tile is in the row built last; -1 when it is not there.
    int studied_tile_ = -1;
    bool is_handing_off_ = false;
};
