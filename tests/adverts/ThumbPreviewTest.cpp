// The advert preview: pictures decoded off the frame loop into the two stacked textures, the
// cross-fade and which texture is in front, a newer tap replacing a picture still decoding, the
// fallback picture, the picture's place in each operate mode, the NEW mark, and the number of
// pictures held staying two however many adverts are tapped.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "adverts/DetailFuncs_list.h"
#include "adverts/labelMark_manager.h"
#include "core/ListDataSet.h"
#include "platform/widgets/ImageDecoder.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/core/PopupTestSupport.h"
#include "tests/support/AdvertListHeader.h"
#include "tests/support/PictureFixture.h"

namespace fs = std::filesystem;

namespace {

// Bounds every wait on the decoder thread in real time, so a decode that never ends fails the test
// instead of hanging it.
constexpr auto kDeadline = std::chrono::seconds(20);
using testkit::Rgb;

class ThumbPreview : public popuptest::PopupTest {
  protected:
    // The folders are set and the header registered before the scene loads, and one frame runs
    // before any test body. The accessors below dereference the header's pointers unchecked and
    // rely on that.
    ThumbPreview() {
        Pelto_Statics::local_download_path = (dir_.path() / "download").string();
        Pelto_Statics::local_thumbs_path = (dir_.path() / "download/thumbs").string();
        testkit::register_advert_list_header(engine_, header_);
        engine_.load_scene("1_List");
        frames(1);
    }

    DetailFuncs_list& list() { return *header_.detailFuncs; }
    widgets::Texture& tex1() { return *header_.preview.texture_thumb1; }
    widgets::Texture& tex2() { return *header_.preview.texture_thumb2; }

    // A record whose picture on the phone is one colour (none when `stored` is false).
    Pelto_Statics::Record advert(const std::string& key, Rgb colour, bool stored = true) {
        auto record = std::make_shared<ListDataSet>();
        record->common_fileName = key;
        // A fixed date more than thirty days back, so these records count as old unless a test
        // sets another time.
        record->uploadTime = *base::DateTime::from_fields(2020, 1, 1);
        // The file name matches what get_thumb_path builds in RELEASE mode: the key plus
        // ".img_thumb". The bytes are PNG, so the extension says nothing about the format.
        if (stored)
            testkit::write_all(dir_.path() / "download/thumbs" / (key + ".img_thumb"),
                               testkit::png_bytes(colour));
        return record;
    }
    static bool shows(const widgets::Texture& texture, Rgb colour) {
        // The null test has to come first, and a placeholder is ruled out before its colour could
        // be mistaken for the advert's. One colour per advert makes the middle enough to tell
        // pictures apart.
        return texture.image() && !texture.image()->placeholder &&
               testkit::middle_colour(*texture.image()) == colour;
    }
    // Frames (in real time, as the decoder thread works) until `done`.
    void until(const std::function<bool()>& done, const char* what) {
        // A fatal failure inside a helper ends the helper, not the test body, so the checks after
        // a timed-out wait still run.
        ASSERT_TRUE(testkit::frames_within(engine_, done, kDeadline)) << what;
    }
    // Waits for the decoder's queue to empty, then runs one more frame so that code waiting on the
    // last decode gets its turn.
    void settle() {
        until([&] { return engine_.local<widgets::ImageDecoder>().pending() == 0; },
              "the decodes end");
        frames(1);
    }

    testkit::AdvertListHeader header_;
};

const Rgb kRed{220, 30, 30};
const Rgb kGreen{30, 200, 60};
const Rgb kBlue{30, 60, 220};
const Rgb kYellow{230, 210, 40};

// With a in the first texture, the taps b, c, a land in the second, the first and the second
// again. show_thumb_mode names the texture in front, and the next picture goes into the other one.
TEST_F(ThumbPreview, TapsCrossFadeBetweenTheTwoTexturesInTurn) {
    const auto a = advert("ad_a", kRed);
    const auto b = advert("ad_b", kGreen);
    const auto c = advert("ad_c", kBlue);
    list().show_firstThumb({a, b, c}, header_.preview.texture_thumb1, header_.preview.pic_marks);
    // Checked before any frame has run: the mode is set by the call itself, not by the arrival of
    // the picture.
    EXPECT_EQ(Pelto_Statics::show_thumb_mode, Pelto_Statics::SHOW_THUMB_MODE::TEX1);
    until([&] { return shows(tex1(), kRed); }, "the first picture shows");
    EXPECT_FLOAT_EQ(tex1().alpha(), 1.0f);
    EXPECT_FLOAT_EQ(tex2().alpha(), 0.0f);

    const struct {
        Pelto_Statics::Record record;
        Rgb colour;
        bool into_second;
    } taps[] = {{b, kGreen, true}, {c, kBlue, false}, {a, kRed, true}};
    for (const auto& tap : taps) {
        // The textures are passed in the same order for every tap; show_Thumb_withAni itself picks
        // which one receives the picture.
        list().show_Thumb_withAni(tap.record, header_.preview.texture_thumb1,
                                  header_.preview.texture_thumb2);
        widgets::Texture& in = tap.into_second ? tex2() : tex1();
        widgets::Texture& out = tap.into_second ? tex1() : tex2();
        // The fade is timed from the frame in which the picture arrives, so the wait has to end
        // before the half-way point is measured.
        until([&] { return shows(in, tap.colour); }, "the tapped picture arrives");
        EXPECT_EQ(Pelto_Statics::show_thumb_mode, tap.into_second
                                                      ? Pelto_Statics::SHOW_THUMB_MODE::TEX2
                                                      : Pelto_Statics::SHOW_THUMB_MODE::TEX1);
        // Half-way, both alphas should be near 0.5. The wide limits leave room for whole frames,
        // while the sum near 1 shows that the two fades run in step.
        run_for(DetailFuncs_list::kCrossFadeSeconds / 2);
        EXPECT_GT(in.alpha(), 0.2f);
        EXPECT_LT(in.alpha(), 0.8f);
        EXPECT_NEAR(in.alpha() + out.alpha(), 1.0f, 0.05f);
        // One and a half fade lengths have now passed since the arrival, so the alphas must have
        // stopped exactly at 1 and 0.
        run_for(DetailFuncs_list::kCrossFadeSeconds);
        EXPECT_FLOAT_EQ(in.alpha(), 1.0f);
        EXPECT_FLOAT_EQ(out.alpha(), 0.0f);
        // By the third tap each texture has been faded several times. A tween left over from an
        // earlier tap would go on writing the same alpha as the new one.
        for (widgets::Texture* t : {&in, &out})
            EXPECT_EQ(t->object().get_all<widgets::TweenAlpha>().size(), 1u)
                << "a fade replaces the one before";
    }
}

// Red is in front in the first texture when b and c are tapped. Since b never arrives, c has to
// take the second texture as well; had b's tap already switched the front, c would have
// overwritten red.
TEST_F(ThumbPreview, ANewerTapReplacesAPictureStillDecoding) {
    const auto a = advert("ad_a", kRed);
    const auto b = advert("ad_b", kGreen);
    const auto c = advert("ad_c", kBlue);
    list().show_oneThumb(a, header_.preview.texture_thumb1, header_.preview.pic_marks);
    settle();
    list().show_Thumb_withAni(b, header_.preview.texture_thumb1, header_.preview.texture_thumb2);
    // No frame runs between the two taps, so b's picture cannot have reached a texture yet.
    list().show_Thumb_withAni(c, header_.preview.texture_thumb1, header_.preview.texture_thumb2);
    settle();
    // The exact alpha checked below needs the fade to have run to its end.
    run_for(0.5);
    EXPECT_TRUE(shows(tex2(), kBlue)) << "the later tap comes in front, with its fade";
    EXPECT_TRUE(shows(tex1(), kRed));
    EXPECT_EQ(Pelto_Statics::show_thumb_mode, Pelto_Statics::SHOW_THUMB_MODE::TEX2);
    EXPECT_FLOAT_EQ(tex2().alpha(), 1.0f);
}

TEST_F(ThumbPreview, AMissingOrBrokenPictureShowsTheFallbackPicture) {
    const auto missing = advert("ad_missing", kRed, false);
    const auto broken = advert("ad_broken", kRed, false);
    // This file exists but does not decode, which takes the failure past the lookup and into the
    // decoder, unlike the missing one.
    testkit::write_all(dir_.path() / "download/thumbs/ad_broken.img_thumb", "not a picture");
    for (const auto& record : {missing, broken}) {
        // Cleared for each record; otherwise the fallback left by the first one would satisfy the
        // wait for the second.
        tex1().set_image(nullptr);
        list().show_oneThumb(record, header_.preview.texture_thumb1, header_.preview.pic_marks);
        // Waits for any picture at all, so a placeholder put up in its place is caught by the next
        // check.
        until([&] { return tex1().image() != nullptr; }, "a picture shows");
        ASSERT_FALSE(tex1().image()->placeholder) << "the built-in fallback, not the placeholder";
        EXPECT_EQ(tex1().image()->width, 480);
        EXPECT_EQ(tex1().image()->height, 270);
    }
}

TEST_F(ThumbPreview, ThePictureComesFromTheFolderOfTheOperateMode) {
    const auto record = advert("ad_milk", kRed, false);
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
    EXPECT_EQ(list().get_thumb_path(*record),
              Pelto_Statics::local_thumbs_path + "/ad_milk.img_thumb");
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_AND_UPLOAD_IN_PC;
    Pelto_Statics::pc_thumb_path = (dir_.path() / "pc/Thumb/").string();
    // Compared as paths, so a doubled separator makes no difference. The PC folder's setting ends
    // in a slash, and its files are named key plus ".jpg".
    EXPECT_EQ(fs::path(list().get_thumb_path(*record)), dir_.path() / "pc/Thumb/ad_milk.jpg");
    testkit::write_all(dir_.path() / "pc/Thumb/ad_milk.jpg", testkit::png_bytes(kYellow));
    list().show_oneThumb(record, header_.preview.texture_thumb1, header_.preview.pic_marks);
    until([&] { return shows(tex1(), kYellow); }, "the PC folder's picture shows");

    // A mode with no thumbnail folder gives an empty path rather than one from the mode before.
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::TEST_ONE_IN_EDITOR;
    EXPECT_EQ(list().get_thumb_path(*record), "");
    Pelto_Statics::operateMode = Pelto_Statics::OPERATE_MODE::RELEASE;
    // The mode is back at RELEASE, so the empty path now comes from the key: one that climbs out
    // of the folder is refused before a path is built.
    record->common_fileName = "../ad_milk";
    EXPECT_EQ(list().get_thumb_path(*record), "") << "a key that is no plain name";
}

// 29 and 31 days stand on either side of the limit. Exactly 30 is not in the table, as the clock
// moves on between setting the time and comparing it.
TEST_F(ThumbPreview, TheMarkSaysNewForAdvertsUploadedWithinThirtyDays) {
    const auto record = advert("ad_new", kRed, false);
    engine::GameObject& mark = *header_.preview.pic_marks;
    const auto* badge = mark.get<labelMark_manager>();
    const struct {
        int days_ago;
        bool is_new;
    } cases[] = {{29, true}, {31, false}, {1, true}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days_ago);
        record->uploadTime =
            *base::DateTime::now_local().plus(-std::chrono::hours(24) * c.days_ago);
        // The mark starts in the opposite state, so the call has to switch it in every row.
        mark.set_active(!c.is_new);
        list().set_Pic_mark_accordingly(record, header_.preview.pic_marks);
        EXPECT_EQ(mark.active_self(), c.is_new);
        // The label and its colours are checked while the mark is shown; for an old advert being
        // hidden is the whole result.
        if (!c.is_new) continue;
        EXPECT_EQ(badge->labelTxt->text(), "NEW");
        EXPECT_EQ(badge->labelTxt->color(), widgets::Color::white());
        const widgets::Color bg = badge->spriteBG->color();
        EXPECT_FLOAT_EQ(bg.r, 254 / 255.0f);
        EXPECT_FLOAT_EQ(bg.g, 128 / 255.0f);
        EXPECT_FLOAT_EQ(bg.b, 128 / 255.0f);
        EXPECT_FLOAT_EQ(bg.a, 200 / 255.0f);
    }
    list().set_Pic_mark_accordingly(nullptr, header_.preview.pic_marks);
    EXPECT_FALSE(mark.active_self()) << "no record, no mark";
}

TEST_F(ThumbPreview, PicturesHeldStayTwoHoweverManyAdvertsAreTapped) {
    constexpr int kAdverts = 40;
    std::vector<Pelto_Statics::Record> records;
    // The channels stay in range up to the last advert: i = 39 gives 234, 100 and 21.
    for (int i = 0; i < kAdverts; ++i)
        records.push_back(advert("ad_" + std::to_string(i), {i * 6, 100, 255 - i * 6}));
    // Weak references record every picture without keeping it alive, so what can still be locked
    // at the end is held by someone else.
    std::vector<std::weak_ptr<const widgets::Image>> seen;
    list().show_firstThumb(records, header_.preview.texture_thumb1, header_.preview.pic_marks);
    settle();
    for (int i = 1; i < kAdverts; ++i) {
        list().show_Thumb_withAni(records[i], header_.preview.texture_thumb1,
                                  header_.preview.texture_thumb2);
        // Settling after each tap makes every picture really arrive; without it a newer tap would
        // replace the one still decoding and few pictures would be held at all.
        settle();
        seen.push_back(tex1().image());
        seen.push_back(tex2().image());
        run_for(DetailFuncs_list::kCrossFadeSeconds);
    }
    frames(2);
    // Counts references, not pictures. With two pictures held it comes to 3: the last advert was
    // recorded after one tap, the one before it after two.
    int alive = 0;
    for (const auto& image : seen)
        if (image.lock()) ++alive;
    // The two the textures show (each seen many times over).
    std::set<const widgets::Image*> distinct;
    // Two live pictures cannot share an address, so the size of the set is the number of pictures.
    // The pointers are compared and never dereferenced.
    for (const auto& image : seen)
        if (auto held = image.lock()) distinct.insert(held.get());
    EXPECT_EQ(distinct.size(), 2u) << alive << " references to pictures still held";
    EXPECT_EQ(engine_.local<widgets::ImageDecoder>().pending(), 0u);
}

}  // namespace
