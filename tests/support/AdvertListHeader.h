#pragma once
// A stand-in for the advert list scene "1_List" that holds only its header, placed as the list
// places it: the title bar, the ticker, the preview with its NEW mark, the search bar and its
// mark, the level selector, the loading and one-button popups, and "0_SceneManager" with the
// list's companion DetailFuncs_list. Tests and screenshots drive the header's parts through it
// before the list scene exists. Every build (a load or a reload of the scene) refills `parts`
// and counts itself.
#include <string>

#include "adverts/scenes/ListHeaderParts.h"
#include "platform/engine/Engine.h"

class DetailFuncs_list;
class LevelSelector_manager;
class Loading_popupObj;
class NewsObj_manager;
class OneBtn_popupManager;
class SearchObj_manager;

namespace testkit {

struct AdvertListHeader {
    int builds = 0;
    DetailFuncs_list* detailFuncs = nullptr;
    advert_list_parts::Preview preview;
    NewsObj_manager* ticker = nullptr;
    SearchObj_manager* search = nullptr;
    engine::ObjectRef searched_mark;
    LevelSelector_manager* level_selector = nullptr;
    Loading_popupObj* loading = nullptr;
    OneBtn_popupManager* oneBtn_popup = nullptr;
};

inline constexpr const char* kAdvertListTitle = "광고로 배우는 중국어";

// Registers the stand-in under "1_List". With a saved level the selector starts hidden, as the
// list opens it.
void register_advert_list_header(engine::Engine& engine, AdvertListHeader& parts);

}  // namespace testkit
