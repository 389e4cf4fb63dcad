#pragma once
// The item loader every clip item carries (cards, today's card, list rows, related-clip tiles):
// started once per item, it shows the clip's thumbnail from the temporary cache folder
// (file code + ".jpg"; a file of 500 bytes or fewer counts as absent) or downloads it from the
// makers' server, keeps trying while none is shown, and a few seconds later prefetches the
// clip's encrypted study file into the cache so that a tap usually finds it there.
//
// Nothing here blocks a frame: requests run in the engine's HTTP client and images decode on the
// engine's image decoder thread; each routine owns its request and decode, so leaving the scene
// (or destroying the item) cancels them. A downloaded thumbnail replaces the cached copy only
// when its 2xx body arrived whole and decodes; a study file only when its 2xx body reads in full
// (both written to a temporary name and renamed). A thumbnail that cannot be had is asked for
// again after a delay that grows from 2.5-3.5 s up to kMaxRecheckSeconds, at most
// kMaxThumbFetches times; the study file is fetched at most twice.
//
// Pictures: the decoded picture is put on the texture only while the texture is shown; the
// scroll culler releases it when the item leaves its band and asks for it again when it comes
// back (CulledPicture), which decodes the cached file anew. So the pictures held stay bounded by
// what is on screen.
#include <filesystem>
#include <memory>
#include <string>

#include "core/CulledPicture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Texture.h"

class vesk_ListDataSet;

class vesk__OneThumb_downloadManager : public engine::Component, public CulledPicture {
  public:
    // A cached thumbnail of this many bytes or fewer counts as absent.
    static constexpr std::uintmax_t kThumbMinBytes = 500;
    static constexpr const char* kThumbExtension = ".jpg";
    // The re-check's first wait, in hundredths of a second: from 250 to 349.
    static constexpr int kRecheckMinCentis = 250;
    static constexpr int kRecheckMaxCentisExcluded = 350;
    // Each further wait doubles, up to this; after kMaxThumbFetches fetches the loader gives up.
    static constexpr double kMaxRecheckSeconds = 60.0;
    static constexpr int kMaxThumbFetches = 6;
    // The study-file prefetch: first about 3 s after the start, once more about 4 s after a
    // failed download, each spread by half a second either way.
    static constexpr double kPrefetchOffset = 3.0;
    static constexpr double kPrefetchRetryOffset = 4.0;
    static constexpr double kPrefetchSpread = 0.5;

    bool is_operated = false;
    std::shared_ptr<vesk_ListDataSet> saved_this_listDataset;
    bool is_showing_thumb = false;
    bool is_success_download_contentFile = false;

    // Starts the loader once: the fetch, its re-check and the study-file prefetch. Later calls do
    // nothing. A null record starts nothing.
    void start_getThumb(std::shared_ptr<vesk_ListDataSet> record, widgets::Texture* texture);

    // The thumbnail cache file of a record in the cache folder; empty for a file code that is no
    // plain file name.
    static std::filesystem::path thumb_path(const std::string& cache_folder,
                                            const vesk_ListDataSet& record);
    // Whether the cache holds a thumbnail that counts (over kThumbMinBytes).
    static bool has_cached_thumb(const std::filesystem::path& path);

    // How many fetches of the thumbnail have been started.
    int thumb_fetches() const { return fetches_; }
    // Whether the texture shows this loader's picture now.
    bool shows_picture() const { return has_picture_; }

    bool is_picture_started() const override { return is_operated; }
    void release_picture() override;
    void restore_picture() override;

  private:
    engine::Routine IEnum_get_thumb(std::shared_ptr<vesk_ListDataSet> record);
    engine::Routine IEnum_timeCheck(std::shared_ptr<vesk_ListDataSet> record);
    engine::Routine IEnum_get_script(double offset, std::shared_ptr<vesk_ListDataSet> record);
    engine::Routine IEnum_download_contentFile(std::shared_ptr<vesk_ListDataSet> record);
    // Decodes the cached file off the frame loop and shows it; sets `decoded` to the outcome.
    engine::Routine IEnum_show_saved_thumb(std::filesystem::path path, bool* decoded);
    engine::Routine IEnum_restore();

    void start_fetch(const std::shared_ptr<vesk_ListDataSet>& record);
    // Puts the picture on the texture while the texture is shown; otherwise keeps it for later
    // (from the cache).
    void show(std::shared_ptr<const widgets::Image> image);
    bool texture_shown() const;

    engine::Ref<widgets::Texture> texture_;
    engine::RoutineId fetch_ = 0;
    engine::RoutineId restore_ = 0;
    int fetches_ = 0;
    bool has_picture_ = false;    // the texture shows the picture
    bool picture_ready_ = false;  // a picture was had (it is in the cache when released)
};
