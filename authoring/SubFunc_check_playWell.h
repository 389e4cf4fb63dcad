#pragma once
// The playability check's companion: reads the clip main scene's cached content list for the
// check, and takes the record at vesk_Statics::checking_index for the run in progress. Taking a
// record always moves the index on by one, whatever becomes of the record, so no record can hold
// a run in place: a record of the other run's kind is skipped, an error record, a raw subtitle
// that does not split or a record without a link is unreadable (the check records it as
// failing), and only a readable record of the run's kind is handed to the stream player.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/vesk_Statics.h"
#include "platform/engine/Component.h"

class vesk_ListDataSet;

namespace video {
class StreamPlayer;
}
namespace widgets {
class Label;
}

class SubFunc_check_playWell : public engine::Component {
  public:
    using Record = std::shared_ptr<vesk_ListDataSet>;
    using Records = std::vector<Record>;

    static constexpr std::string_view kTestMark = "test";

    enum class Outcome { playing, skipped, unreadable };
    struct Taken {
        Record record;
        Outcome outcome = Outcome::skipped;
    };

    // The local folder paths of vesk_Statics below the persistent data folder.
    static void set_local_paths(const std::string& persistent_data);
    // The cached content list's records (paths set first; the counts go to the debug log);
    // nothing when the file is missing or does not read.
    vesk_Statics::ListDataSets load_all_listDataset() const;
    static int get_test_count(const Records& records);

    // Test run: takes the record at checking_index; only a test record is played.
    Taken initial_operate_CHECK_GOOD_FROM_TEST(widgets::Label* label_progress,
                                               const Records& records,
                                               video::StreamPlayer& player) const;
    // Published run: takes the record at checking_index; a test record is skipped.
    Taken initial_operate_CHECK_WRONG_FROM_NORMAL(widgets::Label* label_progress,
                                                  const Records& records,
                                                  video::StreamPlayer& player) const;

  private:
    Taken take(const Records& records, bool wants_test, video::StreamPlayer& player) const;
};
