#pragma once
// The clip catalogue's area of the clip main scene, for the scene's builder to place: a UI root
// of its own ("UI Root_rows") at world x 10000, where the category rows' culling band (world x
// 9997.5 to 10001.5) expects the screen (a UI root is seen from its own position, so it still
// fills the screen), holding
//   "content"              the design space, 1080 pixels scaled to the screen's width;
//   "bg"                   the page, whose drags scroll the catalogue;
//   "Vertical_scrollView"  the catalogue's vertical scroll view (a clipping panel below the top
//                          band), with today's card "showingToday" and the rows' parent
//                          "horizontal_scrolls" holding the row template
//                          "One_Horizon_scroll_Prefab" (CategoryRow.h);
//   "vertical_scrollBar"   its scroll bar;
//   "smoothScroll_manager" the drag-direction lock over the vertical view (the scene assigns
//                          the rows' views once they are built).
// The catalogue starts kTopBand design pixels below the top of the screen, whatever its height.
namespace engine {
class GameObject;
}
namespace widgets {
class ScrollBar;
}
class SmoothScroll_manager;
class vesk_Showing_today_content_manager;

namespace catalogue_templates {

inline constexpr const char* kCatalogueRootName = "UI Root_rows";
inline constexpr float kCatalogueRootX = 10000.0f;
inline constexpr float kTopBand = 150.0f;
// The rows' parent sits here when today's sentence has at most 10 characters, else lower.
inline constexpr float kRowsYUp = 50.0f;
inline constexpr float kRowsYDown = -68.0f;

struct CatalogueArea {
    engine::GameObject* root = nullptr;
    engine::GameObject* vertical_view = nullptr;
    widgets::ScrollBar* vertical_scrollBar = nullptr;
    SmoothScroll_manager* smoothScroll_manager = nullptr;
    vesk_Showing_today_content_manager* showingToday_manager = nullptr;
    engine::GameObject* horizontal_scrolls = nullptr;
    engine::GameObject* row_template = nullptr;
};

CatalogueArea build_catalogue_area(engine::GameObject& scene_manager);

}  // namespace catalogue_templates
