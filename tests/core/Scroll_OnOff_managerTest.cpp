// The scroll culler over items placed in world units: what the band shows and hides, when an
// item's picture load starts, and what it lets go of and takes back.
#include <gtest/gtest.h>

#include <vector>

#include "core/CulledPicture.h"
#include "core/Scroll_OnOff_component.h"
#include "core/Scroll_OnOff_manager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

// A picture loader as the culler sees it, counting what it is asked.
class FakeLoader : public engine::Component, public CulledPicture {
  public:
    bool started = false;
    int releases = 0;
    int restores = 0;
    bool is_picture_started() const override { return started; }
    void release_picture() override { ++releases; }
    void restore_picture() override { ++restores; }
};

// An item component: "start_getThumb" starts its loader, as the clip items' do.
class FakeItem : public engine::Component {
  public:
    int starts = 0;
    FakeItem() { expose("start_getThumb", &FakeItem::start); }

  private:
    void start() {
        ++starts;
        object().get<FakeLoader>()->started = true;
    }
};

class Culler : public enginetest::EngineTest {
  protected:
    // Items under a parent at world x `offset`, each at its own local x.
    std::vector<engine::ObjectRef> items_at(const std::vector<float>& xs, float offset = 0.0f) {
        engine::GameObject& list = engine_.create_object("list");
        list.set_local_position({offset, 0.0f, 0.0f});
        std::vector<engine::ObjectRef> items;
        for (float x : xs) {
            engine::GameObject& item = engine_.create_object("item", &list);
            item.set_local_position({x, x, 0.0f});
            engine::GameObject& root = engine_.create_object("root", &item);
            item.add<Scroll_OnOff_component>().root = root.ref();
            item.add<FakeLoader>();
            item.add<FakeItem>();
            items.push_back(item.ref());
        }
        return items;
    }
    static engine::GameObject& root_of(const engine::ObjectRef& item) {
        return *item->get<Scroll_OnOff_component>()->root;
    }
    static FakeItem& item_of(const engine::ObjectRef& item) { return *item->get<FakeItem>(); }
    static FakeLoader& loader_of(const engine::ObjectRef& item) { return *item->get<FakeLoader>(); }
    Scroll_OnOff_manager& manager() {
        return engine_.create_object("manager").add<Scroll_OnOff_manager>();
    }
};

TEST_F(Culler, BoundsCountAsInsideTheBandBothWays) {
    struct Case {
        float at;
        bool shown;
    };
    const Case cases[] = {{9997.5f, true},    {10001.5f, true}, {9997.49f, false},
                          {10001.51f, false}, {10000.0f, true}, {0.0f, false}};
    std::vector<float> xs;
    for (const Case& c : cases)
        xs.push_back(c.at - 10000.0f);
    // Horizontal: world x counts; the list's parent puts the items around 10000.
    auto items = items_at(xs, 10000.0f);
    manager().start_OnOff(items, false, Scroll_OnOff_manager::kMainRowsMinX,
                          Scroll_OnOff_manager::kMainRowsMaxX);
    frames(1);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(root_of(items[i]).active_self(), cases[i].shown) << "item at " << cases[i].at;

    // Vertical: world y counts (the items' y are their x here, the parent moves x only).
    auto column = items_at({-4.0f, 2.0f, -4.01f, 2.01f});
    manager().start_OnOff(column, true, Scroll_OnOff_manager::kListMinY,
                          Scroll_OnOff_manager::kListMaxY);
    frames(1);
    EXPECT_TRUE(root_of(column[0]).active_self());
    EXPECT_TRUE(root_of(column[1]).active_self());
    EXPECT_FALSE(root_of(column[2]).active_self());
    EXPECT_FALSE(root_of(column[3]).active_self());
}

TEST_F(Culler, ItemComingIntoTheBandStartsItsPictureOnceThenTakesItBackFromTheCache) {
    auto items = items_at({5.0f});
    manager().start_OnOff(items, false, -1.0f, 1.0f);
    frames(1);
    ASSERT_FALSE(root_of(items[0]).active_self());
    EXPECT_EQ(loader_of(items[0]).releases, 1) << "switching off lets the picture go";

    items[0]->set_local_position({0.5f, 0.0f, 0.0f});
    frames(1);
    EXPECT_TRUE(root_of(items[0]).active_self());
    EXPECT_EQ(item_of(items[0]).starts, 1);
    frames(5);
    EXPECT_EQ(item_of(items[0]).starts, 1) << "an item already shown is left alone";

    // Out and in again: the loader has started, so the picture comes back instead.
    items[0]->set_local_position({3.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_EQ(loader_of(items[0]).releases, 2);
    items[0]->set_local_position({0.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_EQ(item_of(items[0]).starts, 1);
    EXPECT_EQ(loader_of(items[0]).restores, 1);
}

TEST_F(Culler, ItemsShownAtFirstAreLeftToTheirCaller) {
    auto items = items_at({0.0f, 9.0f});
    manager().start_OnOff(items, false, -1.0f, 1.0f);
    frames(3);
    EXPECT_EQ(item_of(items[0]).starts, 0) << "the caller starts what is visible at first";
    EXPECT_TRUE(root_of(items[0]).active_self());
    EXPECT_FALSE(root_of(items[1]).active_self());
}

TEST_F(Culler, PassStopsAtAnItemThatIsGoneAndANewerLoopDoesTheWork) {
    auto old_items = items_at({0.0f, 5.0f, 6.0f});
    Scroll_OnOff_manager& culler = manager();
    culler.start_OnOff(old_items, false, -1.0f, 1.0f);
    frames(1);
    ASSERT_FALSE(root_of(old_items[2]).active_self());
    root_of(old_items[2]).set_active(true);
    engine_.destroy_immediate(*old_items[1]);
    frames(2);
    EXPECT_TRUE(root_of(old_items[2]).active_self()) << "the pass ends at the item that is gone";

    auto new_items = items_at({0.0f, 5.0f});
    culler.start_OnOff(new_items, false, -1.0f, 1.0f);
    frames(1);
    EXPECT_FALSE(root_of(new_items[1]).active_self());
}

TEST_F(Culler, LoopsEndWithTheManagersObject) {
    auto items = items_at({0.0f});
    Scroll_OnOff_manager& culler = manager();
    const std::size_t before = engine_.running_routines();
    culler.start_OnOff(items, false, -1.0f, 1.0f);
    culler.start_OnOff(items, false, -1.0f, 1.0f);
    EXPECT_EQ(engine_.running_routines(), before + 2) << "each start is a loop of its own";
    engine_.destroy_immediate(culler.object());
    frames(1);
    EXPECT_EQ(engine_.running_routines(), before);
}

}  // namespace
