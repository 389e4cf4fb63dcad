// Form fields and path checks on their own: the pieces that stand between outside input and
// what the server reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/FormFields.h"
#include "server/PathCheck.h"

namespace {

TEST(FormFields, KeepOrderRepeatsAndDecodeEscapes) {
    auto fields = server::FormFields::parse_urlencoded(
        "pw=a%2Bb&filenames%5B%5D=x&show_todays[]=&filenames[]=y+z&flag&&last=%EC%95%88");
    ASSERT_TRUE(fields);
    using Field = server::FormFields::Field;
    EXPECT_EQ(fields->fields(), (std::vector<Field>{{"pw", "a+b"},
                                                    {"filenames[]", "x"},
                                                    {"show_todays[]", ""},
                                                    {"filenames[]", "y z"},
                                                    {"flag", ""},
                                                    {"last", "안"}}));
    EXPECT_EQ(fields->all("filenames[]"), (std::vector<std::string>{"x", "y z"}));
    EXPECT_EQ(fields->first("missing"), std::nullopt);
}

TEST(FormFields, MalformedEscapesFailTheWholeText) {
    for (const char* text : {"a=%", "a=%4", "a=%zz", "%g0=1", "ok=1&bad=%2"})
        EXPECT_FALSE(server::FormFields::parse_urlencoded(text)) << text;
    EXPECT_TRUE(server::FormFields::parse_urlencoded(""));
}

TEST(PathCheck, NamesAndPaths) {
    for (const char* good : {"a.jpg", "a..b", ".hidden", "클립_1.wuxcr"})
        EXPECT_TRUE(server::is_safe_name(good)) << good;
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3)})
        EXPECT_FALSE(server::is_safe_name(bad)) << bad;

    EXPECT_EQ(server::split_safe_path("thumbs/a.jpg"),
              (std::vector<std::string>{"thumbs", "a.jpg"}));
    for (const char* bad : {"", "/abs", "a//b", "a/", "a/../b", "./a", "a\\..\\b"})
        EXPECT_FALSE(server::split_safe_path(bad)) << bad;
}

}  // namespace
