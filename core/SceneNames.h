#pragma once
// The names of the scenes that the entry code moves between.
namespace scene_names {

// The scene the app opens with; it only decides the language and moves on.
inline constexpr const char* kFirst = "LoadingScene";
inline constexpr const char* kSelector = "SELECTOR";
inline constexpr const char* kClipMain = "0_Main_vesk";
inline constexpr const char* kAdvertEntry = "0_Loading";
inline constexpr const char* kAdvertList = "1_List";
inline constexpr const char* kAdvertStudy = "2_Study";

}  // namespace scene_names
