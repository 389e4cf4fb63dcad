// Form fields and path checks on their own: the pieces that stand between outside input and
// what the server reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/FormFields.h"
#include "server/PathCheck.h"
#include "server/RequestForm.h"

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

TEST(PathCheck, BaseNameDropsTheClientsFolders) {
    EXPECT_EQ(server::base_name("C:\\Users\\me\\a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("../../a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("dir/"), "");
    EXPECT_EQ(server::base_name("thumbs/.."), "..");
}

TEST(RequestForm, MultipartBodiesSplitIntoFieldsAndFiles) {
    const std::string body =
        "preamble\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"frameCount\"\r\n\r\n"
        "42\r\n"
        "--XyZ\r\n"
        "content-disposition: FORM-DATA; filename=\"C:\\x\\a;b.jpg\"; name=file\r\n"
        "Content-Type: content_thumb_wuxlor\r\n\r\n"
        "\r\n--X not the end\r\n"
        "--XyZ\r\n"
        "Content-Disposition: form-data; name=\"empty\"\r\n\r\n"
        "\r\n"
        "--XyZ--\r\nepilogue";
    auto form = server::read_form("multipart/form-data; charset=utf-8; boundary=\"XyZ\"", body);
    ASSERT_TRUE(form);
    using Field = server::FormFields::Field;
    EXPECT_EQ(form->fields.fields(), (std::vector<Field>{{"frameCount", "42"}, {"empty", ""}}));
    ASSERT_EQ(form->files.size(), 1u);
    EXPECT_EQ(form->files[0].name, "file");
    EXPECT_EQ(form->files[0].file_name, "C:\\x\\a;b.jpg");
    EXPECT_EQ(form->files[0].content_type, "content_thumb_wuxlor");
    EXPECT_EQ(form->files[0].data, "\r\n--X not the end");
}

TEST(RequestForm, MalformedBodiesFailAsAWhole) {
    const std::string head = "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1";
    for (const std::string& body : std::vector<std::string>{
             head,                                                       // never closed
             head + "\r\n--b",                                           // no "--" nor line end
             "--b\r\nContent-Disposition: form-data\r\n\r\nx\r\n--b--",  // no name
             "--b\r\nContent-Disposition: attachment; name=a\r\n\r\nx\r\n--b--",
             "--b\r\nContent-Disposition: form-data; name=\"a\r\n\r\nx\r\n--b--",  // open quote
             "--b\r\nno colon here\r\n\r\nx\r\n--b--",
             "nothing at all",
         })
        EXPECT_FALSE(server::read_form("multipart/form-data; boundary=b", body)) << body;
    EXPECT_TRUE(server::read_form("multipart/form-data; boundary=b", "--b--"));
    for (const char* type : {"multipart/form-data", "multipart/form-data; boundary=",
                             "multipart/form-data; boundary=\"unclosed"})
        EXPECT_FALSE(server::read_form(type, "--b--")) << type;
    EXPECT_FALSE(server::read_form("application/x-www-form-urlencoded; charset=utf-8", "a=%zz"));
    auto other = server::read_form("text/plain", "a=1");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->fields.empty());
}

TEST(RequestForm, TooManyFieldsFailTheForm) {
    std::string body;
    for (std::size_t i = 0; i <= server::kMaxFormFields; ++i)
        body += "a=1&";
    EXPECT_FALSE(server::FormFields::parse_urlencoded(body));
    body.resize(body.size() - 4);
    EXPECT_TRUE(server::FormFields::parse_urlencoded(body));
}

}  // namespace
