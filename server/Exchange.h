#pragma once
// One request as the makers' server's handlers see it, and the answer they give, independent of
// the HTTP library so that request handling can be driven without sockets.
#include <memory>
#include <string>
#include <vector>

#include "server/FormFields.h"
#include "server/PublicFile.h"

namespace server {

// A file part of a multipart form.
struct FilePart {
    std::string name;  // the form field
    std::string file_name;
    std::string content_type;
    std::string data;
};

struct Request {
    std::string method;  // "GET", "HEAD", "POST", ...
    std::string path;    // percent-decoded, without the query
    FormFields query;
    std::string content_type;
    std::string body;  // the raw body of a request that is not multipart
    // A multipart body, already split: its text parts in order, and its file parts.
    FormFields multipart_fields;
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
