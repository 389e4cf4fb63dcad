#pragma once
// One request as the makers' server's handlers see it, and the answer they give, independent of
// the HTTP library so that request handling can be driven without sockets.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/FileStore.h"
#include "server/FormFields.h"
#include "server/PublicFile.h"

namespace server {

struct Request {
    std::string method;  // "GET", "HEAD", "POST", ...
    std::string path;    // percent-decoded, without the query
    FormFields query;
    std::string content_type;
    std::string body;  // the raw body, url-encoded or multipart forms included
};

// A file part of a multipart form, stored in a scratch file as it arrived.
struct FilePart {
    std::string name;  // the form field
    std::string file_name;
    std::string content_type;
    std::uint64_t size = 0;
    std::shared_ptr<ScratchFile> stored;
};

// The fields a request's body sent: an url-encoded form, or the text and file parts of a
// multipart one. Empty for any other body.
struct Form {
    FormFields fields;
    std::vector<FilePart> files;
};

struct Response {
    int status = 200;
    std::string content_type;
    std::shared_ptr<const std::string> body;  // null: empty
    std::shared_ptr<PublicFile> file;         // set: the body is this file

    // A status with an empty body.
    static Response empty(int status);
    static Response text(std::string body, std::string content_type);
    static Response shared(std::shared_ptr<const std::string> body, std::string content_type);
};

}  // namespace server
