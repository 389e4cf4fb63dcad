/*
 * Builds answers for handlers; text() wraps its string and goes through shared(), and both keep
 * the default status 200.
 */
#include "server/Exchange.h"

namespace server {

Response Response::empty(int status) {
    Response response;
    response.status = status;
    return response;
}

Response Response::text(std::string body, std::string content_type) {
    return shared(std::make_shared<const std::string>(std::move(body)), std::move(content_type));
}

// Takes a share in the body instead of copying it, so one cached text can serve many answers.
Response Response::shared(std::shared_ptr<const std::string> body, std::string content_type) {
    Response response;
    response.body = std::move(body);
    response.content_type = std::move(content_type);
    return response;
}

}  // namespace server
