/*
 * Tests reading encrypted study files from a cache folder, and the checker that names and vets
 * those files. The fixture installs the decryption key and builds one record; its code and update
 * time form the cache file's name, so writing, reading and checking meet at the same path. Tests
 * encrypt JSON text into that file, then read it either with the no-argument call, which takes its
 * record from vesk_Statics::toStudy_listDataSet, or with the call that is given a record and a
 * fast flag. The static must therefore be set before the no-argument call.
 */
#include "clips/vesk_wuxFile_manager.h"

#include <gtest/gtest.h>

#include "clips/ContentFile_chekcer.h"
#include "clips/vesk_ListDataSet.h"
#include "core/studyfile/Crypto_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "tests/support/SettingsGuard.h"
#include "tests/support/StaticsReset.h"
#include "tests/support/StudyFileFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSettings.h"

namespace {

using nlohmann::json;
constexpr const char* kTestClipKey = testkit::kClipKey;
constexpr const char* kOtherKey = "other-key-16byte";

class ClipStudyFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::Settings s;
        // The manager is given just a folder, so the key has to be in the settings before the
        // first read.
        s.set("vesk_crypto_pw", kTestClipKey);
        settings_.install(s);
        record_ = std::make_shared<vesk_ListDataSet>();
        record_->common_fileName = "clip_0042";
        record_->updateTime = *base::DateTime::from_fields(2024, 1, 1);
    }
    // Stores `plain` encrypted under `key` at the record's cache path.
    void cache(const std::string& plain, const std::string& key = kTestClipKey) {
        // The checker supplies the name, so the file lands where the reader looks. Just the last
        // path component is passed on, because cache_ writes relative to its own folder. While the
        // record is unchanged the name is too, and a second call replaces the first file.
        const std::string path = ContentFile_chekcer(cache_.str()).get_conthen_targetPath(*record_);
        cache_.write(std::filesystem::path(path).filename().string(),
                     Crypto_manager::Encrypt(plain, key));
    }
    vesk_wuxFile_manager manager() const { return vesk_wuxFile_manager(cache_.str()); }
    // With fast false the sections come back ordered by start time; with fast true they keep the
    // order of the file. Neither form rewrites the grammar text.
    std::vector<Section_DBs> read(bool fast) const {
        return manager().read_local_wuxfile(*record_, fast);
    }

    testkit::SettingsGuard settings_;
    testkit::StaticsReset statics_;
    testkit::TempFolder cache_;
    std::shared_ptr<vesk_ListDataSet> record_;
};

// Section 1 starts after section 2; sections 2 and 3 share a start time.
std::string out_of_order_file(const std::string& word_list) {
    json s1 = fixture::section("5", "6", "一");
    json s2 = fixture::section("1", "2", "二");
    json s3 = fixture::section("1", "3", "三");
    // This section is second in the file but first once sorted, so its text is found at index 1 of
    // the fast read and at index 0 of the other two.
    s2["shuoming1"] = word_list;
    return fixture::study_file({s1, s2, s3});
}

TEST_F(ClipStudyFileTest, TheThreeReadsOrderAndFixAsEachPromises) {
    const std::string grammar = "A 还是 [háishì] B : A 아니면 B (선택의문문)";
    cache(out_of_order_file("你 : 너\n" + grammar));
    vesk_Statics::toStudy_listDataSet = record_;

    const auto vidads = [](const std::vector<Section_DBs>& rs) {
        std::string all;
        for (const auto& r : rs)
            all += r.vidad;
        return all;
    };
    const auto study = manager().read_local_wuxfile();
    const auto sorted = read(false);
    const auto fast = read(true);
    // The start times are 5, 1 and 1. Sorting moves 二 and 三 ahead of 一, and the tie at 1 keeps
    // their file order, so the sort has to be stable.
    EXPECT_EQ(vidads(study), "二三一");
    EXPECT_EQ(vidads(sorted), "二三一");
    EXPECT_EQ(vidads(fast), "一二三");

    // Only the no-argument read rewrites grammar: B moves in front of the bracket, and the blanks
    // before the colon and the parenthesis go. The line 你 : 너 keeps its blanks, so the rewrite
    // must leave ordinary vocabulary alone.
    EXPECT_EQ(study[0].shuoming1, "你 : 너\nA 还是 B [háishì]: A 아니면 B(선택의문문)");
    EXPECT_EQ(sorted[0].shuoming1, "你 : 너\n" + grammar);
    EXPECT_EQ(fast[1].shuoming1, "你 : 너\n" + grammar);
    EXPECT_EQ(vesk_Statics::section_count, 3);
}

TEST_F(ClipStudyFileTest, EveryGrammarEntryIsFixedForStudy) {
    // The rows cover different repairs: B moved ahead of the bracket and a question mark dropped,
    // a missing closing bracket added, a missing colon added, and a missing pronunciation
    // inserted. The last row holds the same entry twice in one text, so replacing just the first
    // match would fail.
    const struct {
        const char* stored;
        const char* fixed;
    } cases[] = {
        {"A 还是 [háishì] B : A 아니면 B? (선택의문문)",
         "A 还是 B [háishì]: A 아니면 B(선택의문문)"},
        {"A跟B 不一样 [A gēn B bùyíyàng A와 B는 다르다",
         "A跟B 不一样 [A gēn B bùyíyàng]: A와 B는 다르다"},
        {"A和/跟B 差不多 [A hé/gēn B chàbuduō] A와 B는 비슷하다",
         "A和/跟B 差不多 [A hé/gēn B chàbuduō]: A와 B는 비슷하다"},
        {"A 没有 B + 형용사 : 비교문)", "A 没有 B + 형용사 [A méiyǒu B 형용사]: 비교문)"},
        {"x A 没有 B + 형용사 : 비교문) y A 没有 B + 형용사 : 비교문)",
         "x A 没有 B + 형용사 [A méiyǒu B 형용사]: 비교문) y A 没有 B + 형용사 [A méiyǒu B "
         "형용사]: 비교문)"},
    };
    vesk_Statics::toStudy_listDataSet = record_;
    for (const auto& c : cases) {
        json s = fixture::section("1", "2");
        s["shuoming1"] = c.stored;
        // Each round overwrites the same cache file, so a reader that kept the previous text would
        // fail from the second row on.
        cache(fixture::study_file({s}));
        EXPECT_EQ(manager().read_local_wuxfile()[0].shuoming1, c.fixed) << c.stored;
    }
}

TEST_F(ClipStudyFileTest, BlankedFormsComeFromTheBlankSentence) {
    json with = fixture::section("1", "2");
    with["vidad_blank"] = "你_，世_！";
    json without = fixture::section("3", "4");
    without.erase("vidad_blank");
    cache(fixture::study_file({with, without}));
    const auto records = read(true);
    // The ASCII underscore becomes the full-width ＿. The second form also blanks the remaining
    // characters but keeps punctuation, so 你_，世_！ ends as ＿＿，＿＿！.
    EXPECT_EQ(records[0].vidad_with_blank, "你＿，世＿！");
    EXPECT_EQ(records[0].vidad_with_all_blank, "＿＿，＿＿！");
    // A missing key gives no value at all, which callers can tell from an empty sentence.
    EXPECT_FALSE(records[1].vidad_with_blank.has_value());
    EXPECT_FALSE(records[1].vidad_with_all_blank.has_value());
}

TEST_F(ClipStudyFileTest, UnreadableFilesFailEveryRead) {
    vesk_Statics::toStudy_listDataSet = record_;
    // The reads throw, while the checker answers false for the same file. Both look at what the
    // cache path holds at the moment of the call, so each state has to be written first.
    const auto expect_all_fail = [&](const std::string& why) {
        EXPECT_THROW(manager().read_local_wuxfile(), StudyFileError) << why;
        EXPECT_THROW(read(false), StudyFileError) << why;
        EXPECT_THROW(read(true), StudyFileError) << why;
        EXPECT_FALSE(ContentFile_chekcer(cache_.str()).is_wuxFile_noProblem(*record_)) << why;
    };
    expect_all_fail("missing file");

    cache(fixture::study_file({}));
    expect_all_fail("only title and subtitle");
    EXPECT_EQ(vesk_Statics::section_count, 0);

    cache(fixture::study_file({fixture::section("1", "2")}), kOtherKey);
    expect_all_fail("encrypted under another key");

    // The spelled-out name equals the one cache() derives for this record; writing directly skips
    // the encryption.
    cache_.write("clip_0042133485408000000000.wuxcr", "not base64 at all");
    expect_all_fail("not Base64");

    cache(fixture::study_file({fixture::section("1", "2"), fixture::section("99999", "100000")}));
    expect_all_fail("start time out of range");
    EXPECT_EQ(vesk_Statics::section_count, 2);  // stored before the later step failed

    // A start of 99998.5 is still accepted while 99999 above is refused, which pins the limit
    // between them.
    cache(fixture::study_file({fixture::section("99998.5", "99999")}));
    EXPECT_EQ(read(false).size(), 1u);

    // The cached file is readable here, so the missing record alone causes the error.
    vesk_Statics::toStudy_listDataSet = nullptr;
    EXPECT_THROW(manager().read_local_wuxfile(), StudyFileError);
}

TEST_F(ClipStudyFileTest, TheFastCheckLogsWhyAFileIsUnusable) {
    cache("{\"title\":\"t\"}");
    base::LogCapture log;
    EXPECT_FALSE(ContentFile_chekcer(cache_.str()).is_wuxFile_noProblem(*record_));
    EXPECT_TRUE(log.contains(base::LogLevel::debug, "no section"));
    cache(fixture::study_file({fixture::section("1", "2")}));
    EXPECT_TRUE(ContentFile_chekcer(cache_.str()).is_wuxFile_noProblem(*record_));
    EXPECT_TRUE(log.contains(base::LogLevel::debug, "section count: 1"));
}

TEST_F(ClipStudyFileTest, CachePathCarriesTheUpdateDateAsAFileTime) {
    // File times count steps of 100 nanoseconds from 1601-01-01, which gives 0. One second is
    // 10000000 steps, as the 1970 value shows.
    EXPECT_EQ(ContentFile_chekcer::file_time_of(*base::DateTime::from_fields(2024, 1, 1)),
              133485408000000000LL);
    EXPECT_EQ(ContentFile_chekcer::file_time_of(*base::DateTime::from_fields(1601, 1, 1)), 0);
    EXPECT_EQ(ContentFile_chekcer::file_time_of(*base::DateTime::from_fields(1970, 1, 1, 0, 0, 1)),
              116444736010000000LL);

    const ContentFile_chekcer checker("/cache");
    EXPECT_EQ(checker.get_conthen_targetPath(*record_), "/cache/clip_0042133485408000000000.wuxcr");
    vesk_ListDataSet updated = *record_;
    // One day adds 864000000000 steps, so an updated record points to a new file and the old
    // download no longer counts as present.
    updated.updateTime = *base::DateTime::from_fields(2024, 1, 2);
    EXPECT_NE(checker.get_conthen_targetPath(updated), checker.get_conthen_targetPath(*record_));
    EXPECT_EQ(checker.get_conthen_targetPath(updated), "/cache/clip_0042133486272000000000.wuxcr");
}

TEST_F(ClipStudyFileTest, PresenceFollowsTheCachePathAndRefusesUnsafeCodes) {
    const ContentFile_chekcer checker(cache_.str());
    EXPECT_FALSE(checker.did_download_this_contentFile(*record_));
    cache(fixture::study_file({fixture::section("1", "2")}));
    EXPECT_TRUE(checker.did_download_this_contentFile(*record_));

    cache_.write("x/escape133485408000000000.wuxcr", "x");
    for (const std::string code : {"../x/escape", "a/b", "..", ""}) {
        vesk_ListDataSet bad = *record_;
        bad.common_fileName = code;
        EXPECT_EQ(checker.get_conthen_targetPath(bad), "") << code;
        EXPECT_FALSE(checker.did_download_this_contentFile(bad)) << code;
        EXPECT_FALSE(checker.is_wuxFile_noProblem(bad)) << code;
    }
}

TEST_F(ClipStudyFileTest, DefaultsUseTheEnginesTemporaryCacheFolder) {
    // The default constructor needs a running engine. The throw can be checked only if no engine
    // exists in the process yet.
    if (engine::Engine::current_or_null() == nullptr) {
        EXPECT_THROW(ContentFile_chekcer(), std::logic_error);
    }
    engine::EngineConfig config;
    config.data_dir = cache_.path() / "data";
    config.cache_dir = cache_.path() / "engine_cache";
    engine::Engine engine(config);
    const std::string expected =
        (cache_.path() / "engine_cache").string() + "/clip_0042133485408000000000.wuxcr";
    EXPECT_EQ(ContentFile_chekcer().get_conthen_targetPath(*record_), expected);

    cache_.write(
        "engine_cache/clip_0042133485408000000000.wuxcr",
        Crypto_manager::Encrypt(fixture::study_file({fixture::section("1", "2")}), kTestClipKey));
    vesk_Statics::toStudy_listDataSet = record_;
    EXPECT_EQ(vesk_wuxFile_manager().read_local_wuxfile().size(), 1u);
    EXPECT_TRUE(ContentFile_chekcer().is_wuxFile_noProblem(*record_));
}

}  // namespace
