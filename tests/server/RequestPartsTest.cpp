// Form fields and path checks on their own: the pieces that stand between outside input and
// what the server reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ByteRange.h"
#include "server/FormFields.h"
#include "server/MultipartReader.h"
#include "server/PathCheck.h"
#include "server/RequestForm.h"

namespace {

// Feeds hand-made text to the form, path and range functions without a running server. For
// multipart bodies, read_multipart cuts the text into pieces and feeds them to a MultipartReader,
// which reports each part to a CollectingSink; the sink gathers text fields and files into one
// Collected that the tests compare. The same bodies are read with several piece sizes, because the
// result must not depend on where the input happens to be cut. The other tests call their function
// directly and compare the value it returns.
struct CollectedFile {
    std::string name;
    std::string file_name;
    std::string content_type;
    std::string data;
};

struct Collected {
    server::FormFields fields;
    std::vector<CollectedFile> files;
};

// Keeps whatever the reader hands on.
class CollectingSink : public server::MultipartSink {
  public:
    // Decides by the presence of a file name whether the part is a file or a text field. A file is
    // entered in the list at once and filled later; for a text field only the name is kept until
    // its end. Returning nullopt tells the reader to go on.
    std::optional<server::Response> begin_part(const server::PartHead& head) override {
        if (head.file_name)
            collected.files.push_back({head.name, *head.file_name, head.content_type, ""});
        else
            text_name = head.name;
        in_file = head.file_name.has_value();
        // The buffer is shared by all text parts, so without this a field would begin with the
        // value of the one before it.
        text.clear();
        return std::nullopt;
    }
    // May be called many times for one part, so it appends. For a file, back() is the entry that
    // begin_part has just added, which holds as long as parts do not overlap.
    std::optional<server::Response> part_data(std::string_view piece) override {
        (in_file ? collected.files.back().data : text).append(piece);
        return std::nullopt;
    }
    std::optional<server::Response> end_part() override {
        // A text field is added only here, when its value is complete. An empty part still becomes
        // a field, with an empty value.
        if (!in_file) collected.fields.add(text_name, text);
        return std::nullopt;
    }
    Collected collected;

  private:
    bool in_file = false;
    std::string text_name;
    std::string text;
};

// The body of `content_type` read as it would arrive in pieces of `piece` bytes.
std::optional<Collected> read_multipart(std::string_view content_type, std::string_view body,
                                        std::size_t piece) {
    // A content type without a usable boundary ends as nullopt, the same result as a malformed
    // body, so callers of this helper cannot tell the two apart.
    auto boundary = server::multipart_boundary(content_type);
    if (!boundary) return std::nullopt;
    CollectingSink sink;
    server::MultipartReader reader(*boundary, sink);
    // substr shortens the last piece by itself: 10 bytes in pieces of 7 are fed as 7 and 3.
    // Anything that feed returns counts as failure, and reading stops there.
    for (std::size_t at = 0; at < body.size(); at += piece)
        if (reader.feed(body.substr(at, piece))) return std::nullopt;
    // A body that simply stops can only be found incomplete here, because during feed more input
    // might still follow.
    if (reader.finish()) return std::nullopt;
    return sink.collected;
}

// Pieces of every size that matter: one byte, a few, and the whole body at once.
constexpr std::size_t kPieceSizes[] = {1, 2, 3, 7, 64, 1u << 20};

TEST(FormFields, KeepOrderRepeatsAndDecodeEscapes) {
    // An escaped plus stays a plus, "a%2Bb" giving "a+b", while a bare one is a blank, "y+z"
    // giving "y z". Names are decoded as well, so filenames%5B%5D and filenames[] are the same
    // field. "flag" without "=" has an empty value, and the empty piece in "&&" gives no field.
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
    // A missing field is nullopt, which keeps it apart from one sent with an empty value.
    EXPECT_EQ(fields->first("missing"), std::nullopt);
}

TEST(FormFields, MalformedEscapesFailTheWholeText) {
    // In the last text the first field is well formed, but it is not kept: one bad escape spoils
    // the whole form.
    for (const char* text : {"a=%", "a=%4", "a=%zz", "%g0=1", "ok=1&bad=%2"})
        EXPECT_FALSE(server::FormFields::parse_urlencoded(text)) << text;
    // Empty text is a valid form with no fields, not a failure.
    EXPECT_TRUE(server::FormFields::parse_urlencoded(""));
}

TEST(PathCheck, NamesAndPaths) {
    // Two dots inside a name are allowed; only names that are exactly "." or ".." are refused for
    // their dots.
    for (const char* good : {"a.jpg", "a..b", ".hidden", "클립_1.wuxcr"})
        EXPECT_TRUE(server::is_safe_name(good)) << good;
    // The length 3 is needed for the zero byte: built from the literal alone, the string would end
    // after "a" and be a good name.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "a\\b", std::string("a\0b", 3)})
        EXPECT_FALSE(server::is_safe_name(bad)) << bad;

    EXPECT_EQ(server::split_safe_path("thumbs/a.jpg"),
              (std::vector<std::string>{"thumbs", "a.jpg"}));
    // The whole path fails if one part does. Empty parts count as bad, which is why a leading,
    // doubled or trailing slash is refused.
    for (const char* bad : {"", "/abs", "a//b", "a/", "a/../b", "./a", "a\\..\\b"})
        EXPECT_FALSE(server::split_safe_path(bad)) << bad;
}

// Cuts after the last slash or backslash and judges nothing. The result can still be "" or "..",
// both of which is_safe_name refuses, so a caller has to check the name after cutting it.
TEST(PathCheck, BaseNameDropsTheClientsFolders) {
    EXPECT_EQ(server::base_name("C:\\Users\\me\\a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("../../a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("a.jpg"), "a.jpg");
    EXPECT_EQ(server::base_name("dir/"), "");
    EXPECT_EQ(server::base_name("thumbs/.."), "..");
}

TEST(RequestForm, MultipartBodiesSplitIntoFieldsAndFilesInPiecesOfAnySize) {
    // The second part is the hard one: other letter case, filename before name, a semicolon and
    // backslashes inside the quotes, an unquoted name, and data that starts like a delimiter. Text
    // before the first delimiter and after the closing one is dropped.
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
    // The delimiter with its line end, \r\n--XyZ, is 7 bytes long, so in pieces of 1, 2 or 3 bytes
    // it is always spread over several feeds.
    for (std::size_t piece : kPieceSizes) {
        auto form =
            read_multipart("multipart/form-data; charset=utf-8; boundary=\"XyZ\"", body, piece);
        ASSERT_TRUE(form) << piece;
        using Field = server::FormFields::Field;
        EXPECT_EQ(form->fields.fields(), (std::vector<Field>{{"frameCount", "42"}, {"empty", ""}}))
            << piece;
        ASSERT_EQ(form->files.size(), 1u);
        EXPECT_EQ(form->files[0].name, "file");
        EXPECT_EQ(form->files[0].file_name, "C:\\x\\a;b.jpg");
        EXPECT_EQ(form->files[0].content_type, "content_thumb_wuxlor");
        // The line end just before a delimiter belongs to the delimiter, not to the data; the one
        // at the start of the data is kept.
        EXPECT_EQ(form->files[0].data, "\r\n--X not the end") << piece;
    }
    // A body may also start with its first delimiter.
    for (std::size_t piece : kPieceSizes) {
        auto form = read_multipart(
            "multipart/form-data; boundary=b",
            "--b\r\nContent-Disposition: form-data; name=a\r\n\r\n1\r\n--b--", piece);
        ASSERT_TRUE(form) << piece;
        EXPECT_EQ(form->fields.first("a"), "1");
    }
}

TEST(RequestForm, MalformedBodiesFailAsAWhole) {
    // A correct start up to the value "1" with nothing closing it. The first two bodies below are
    // made from it.
    const std::string head = "--b\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1";
    for (const std::string& body : std::vector<std::string>{
             head,                                                       // never closed
             head + "\r\n--b",                                           // no "--" nor line end
             "--b\r\nContent-Disposition: form-data\r\n\r\nx\r\n--b--",  // no name
             "--b\r\nContent-Disposition: attachment; name=a\r\n\r\nx\r\n--b--",
             "--b\r\nContent-Disposition: form-data; name=\"a\r\n\r\nx\r\n--b--",  // open quote
             "--b\r\nno colon here\r\n\r\nx\r\n--b--",
             "--b\r\n" + std::string(server::kMaxPartHeadBytes + 1, 'h'),  // endless head
             "x\r\n--b\t--",  // the closing "--" only right after a delimiter
             "nothing at all",
         })
        for (std::size_t piece : kPieceSizes)
            EXPECT_FALSE(read_multipart("multipart/form-data; boundary=b", body, piece)) << body;
    // A body that holds only the closing delimiter is complete, with no parts in it.
    EXPECT_TRUE(read_multipart("multipart/form-data; boundary=b", "--b--", 1));
    for (const char* type : {"multipart/form-data", "multipart/form-data; boundary=",
                             "multipart/form-data; boundary=\"unclosed", "text/plain; boundary=b"})
        EXPECT_FALSE(server::multipart_boundary(type)) << type;
    EXPECT_FALSE(server::read_form("application/x-www-form-urlencoded; charset=utf-8", "a=%zz"));
    // Another content type is not an error: the form comes back empty, and the "a=1" in the body
    // is not read.
    auto other = server::read_form("text/plain", "a=1");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->fields.empty());
}

TEST(ByteRange, OneRangeIsServedAndAnythingElseGetsTheWholeFile) {
    using Kind = server::RangeAnswer::Kind;
    // The defaults let the cases that are not a part leave out first and length, which are then
    // not compared.
    struct Case {
        const char* header;
        Kind kind;
        std::uint64_t first = 0;
        std::uint64_t length = 0;
    };
    // All cases ask about a file of 1000 bytes. Both ends of a range are included, so 0-99 is 100
    // bytes. "-10" means the last ten, so it starts at 1000 - 10 = 990. A start at or past 1000 is
    // unsatisfiable, but a number too large for 64 bits is treated like malformed text and gets
    // the whole file.
    const Case cases[] = {
        {"bytes=0-99", Kind::part, 0, 100},
        {"bytes=10-19", Kind::part, 10, 10},
        {"BYTES = 990-", Kind::part, 990, 10},
        {"bytes=990-5000", Kind::part, 990, 10},  // clamped to the end
        {"bytes=-10", Kind::part, 990, 10},
        {"bytes=-5000", Kind::part, 0, 1000},  // a suffix longer than the file
        {"bytes=999-999", Kind::part, 999, 1},
        {"bytes=1000-", Kind::unsatisfiable},
        {"bytes=5000-6000", Kind::unsatisfiable},
        {"bytes=-0", Kind::unsatisfiable},
        {"bytes=0-1,5-6", Kind::whole},  // several ranges
        {"items=0-1", Kind::whole},
        {"bytes=9-1", Kind::whole},
        {"bytes=a-b", Kind::whole},
        {"bytes=1", Kind::whole},
        {"bytes=99999999999999999999-", Kind::whole},
        {"", Kind::whole},
    };
    for (const Case& c : cases) {
        auto answer = server::byte_range(c.header, 1000);
        EXPECT_EQ(answer.kind, c.kind) << c.header;
        if (c.kind != Kind::part) continue;
        EXPECT_EQ(answer.first, c.first) << c.header;
        EXPECT_EQ(answer.length, c.length) << c.header;
    }
    // An empty file has no byte 0 to serve, yet the answer is the whole file and not
    // unsatisfiable.
    EXPECT_EQ(server::byte_range("bytes=0-1", 0).kind, Kind::whole);
}

TEST(RequestForm, TooManyFieldsFailTheForm) {
    std::string body;
    // The <= makes one field more than the limit.
    for (std::size_t i = 0; i <= server::kMaxFormFields; ++i)
        body += "a=1&";
    EXPECT_FALSE(server::FormFields::parse_urlencoded(body));
    // Removes the last "a=1&", four characters, which leaves exactly the limit. That is still
    // accepted, and the "&" now at the end does not count as a further field.
    body.resize(body.size() - 4);
    EXPECT_TRUE(server::FormFields::parse_urlencoded(body));
}

}  // namespace
