// Watch links to video ids, the keys of the fallback-video list.
#include <gtest/gtest.h>

#include "clips/YoutubeURL_to_symbol.h"

namespace {

TEST(YoutubeURL_to_symbol, WatchAddressForms) {
    struct Case {
        const char* url;
        const char* id;
    };
    const Case cases[] = {
        {"https://www.youtube.com/watch?v=a1B2c3", "a1B2c3"},
        {"https://www.youtube.com/watch?v=a1B2c3&t=42s", "a1B2c3"},
        {"https://www.youtube.com/watch?v=a1B2c3&list=PL7x&t=42s", "a1B2c3"},
        {"https://www.youtube.com/watch?v=a1B2c3&feature=youtu.be", "a1B2c3"},
        // A parameter that only starts with "t" is no time: the id is still the "v" parameter.
        {"https://www.youtube.com/watch?v=a1B2c3&tab=rm", "a1B2c3"},
        {"https://www.youtube.com/watch?tab=rm&v=a1B2c3", "a1B2c3"},
        {"https://www.youtube.com/watch?feature=share&v=a1B2c3", "a1B2c3"},
        {"https://www.youtube.com/watch?app=desktop&v=a_B-c3&t=5", "a_B-c3"},
        {"http://youtube.com/watch?v=a1B2c3", "a1B2c3"},
        {"https://m.youtube.com/watch?v=a1B2c3&feature=share", "a1B2c3"},
        {"https://youtu.be/a1B2c3", "a1B2c3"},
        {"https://youtu.be/a1B2c3?t=42", "a1B2c3"},
        {"https://www.youtube.com/watch?v=a1B2c3#t=42", "a1B2c3"},
        {"  https://www.youtube.com/watch?v=a1B2c3\n", "a1B2c3"},
        // Not a watch link: the text itself, cut before a time, list or feature parameter.
        {"a1B2c3", "a1B2c3"},
        {"a1B2c3&t=42", "a1B2c3"},
        {"a1B2c3&list=PL7x&t=42", "a1B2c3"},
        {"a1B2c3&feature=share", "a1B2c3"},
        {"a1B2c3&tab=rm", "a1B2c3&tab=rm"},
        {"https://example.com/clip.mp4", "https://example.com/clip.mp4"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YoutubeURL_to_symbol::URL_to_symbol(c.url), c.id) << c.url;
}

}  // namespace
