/*
 * Checks the two lookups of an engine's resources: templates registered under slash-separated
 * paths, and files searched below a folder with a list of extensions. The first test uses the
 * fixture's engine and its default folder, while the second builds its own engine so that the
 * folder can be set before the resources are first asked for. Templates here build nothing, so
 * their names show which one a path led to.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using enginetest::EngineTest;

engine::Template named(std::string name) {
    return {std::move(name), [](engine::GameObject&) {}};
}

using ResourcesTest = EngineTest;

TEST_F(ResourcesTest, TemplatesByPathAndTheDirectContentsOfAFolder) {
    engine::Resources& resources = engine_.local<engine::Resources>();
    resources.add_template("popups/b", named("b"));
    resources.add_template("popups/a", named("a"));
    resources.add_template("popups/deep/c", named("c"));
    resources.add_template("popupsX/d", named("d"));
    resources.add_template("top", named("top"));
    // The same path again replaces the earlier template, so the folder below lists a2 and not
    // both.
    resources.add_template("popups/a", named("a2"));

    ASSERT_NE(resources.find_template("popups/a"), nullptr);
    EXPECT_EQ(resources.find_template("popups/a")->name, "a2");
    EXPECT_EQ(resources.find_template("popups/x"), nullptr);
    std::vector<std::string> names;
    for (const engine::Template* t : resources.templates_in("popups"))
        names.push_back(t->name);
    // The result follows the paths, not the order of adding. popups/deep/c is a level too deep,
    // and popupsX/d shares just the leading letters.
    EXPECT_EQ(names, (std::vector<std::string>{"a2", "b"}));
    // The empty folder stands for the top, which holds just the path without a slash.
    ASSERT_EQ(resources.templates_in("").size(), 1u);
    EXPECT_EQ(resources.templates_in("")[0]->name, "top");
    // Configured with no folder, the engine's resources are the shipped ones.
    EXPECT_EQ(resources.folder(), std::filesystem::path(VESK_ASSETS_DIR) / "resources");
}

TEST_F(ResourcesTest, FilesAreFoundByExtensionOrderAndNeverOutsideTheFolder) {
    engine::EngineConfig config = enginetest::config_in(dir_.path());
    config.resources_dir = dir_.path() / "res";
    engine::Engine engine(config);
    engine::Resources& resources = engine.local<engine::Resources>();
    EXPECT_EQ(resources.folder(), dir_.path() / "res");

    std::filesystem::create_directories(dir_.path() / "res" / "pics");
    // both exists with each extension, to show which one wins, and secret.png sits above pics for
    // the path with a step upward.
    for (const char* name : {"pics/both.jpg", "pics/both.png", "pics/jpg_only.jpg", "secret.png"})
        std::ofstream(dir_.path() / "res" / name) << "x";
    const std::vector<std::string_view> images = {".png", ".jpg"};
    // The order of the extension list decides: .png is tried ahead of .jpg.
    EXPECT_EQ(resources.find_file("pics/both", images), dir_.path() / "res" / "pics/both.png");
    EXPECT_EQ(resources.find_file("pics/jpg_only", images),
              dir_.path() / "res" / "pics/jpg_only.jpg");
    EXPECT_EQ(resources.find_file("pics/none", images), std::nullopt);
    for (const char* bad :
         {"", "pics/../secret", "pics//both", "/pics/both", "pics/./both", "pics\\both", "pics/"})
        EXPECT_EQ(resources.find_file(bad, images), std::nullopt) << bad;
}

}  // namespace
