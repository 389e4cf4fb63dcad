#pragma once
// The body of a multipart request. Text parts are kept as fields, up to `text_max_bytes` in all,
// and checked against the access rule as each ends. On an upload script the file part "file" is
// judged from its head (the access rule must pass by then, and its name and kind must be
// allowed: upload_target()) and its bytes go to a scratch file in the site's incoming folder as
// they arrive, up to its kind's cap; any other file part is counted and dropped.
#include <cstddef>
#include <memory>
#include <string>

#include "server/AccessCheck.h"
#include "server/BodyReader.h"
#include "server/MultipartReader.h"
#include "server/Sites.h"

namespace server {

class MultipartBody : public BodyReader, private MultipartSink {
  public:
    // `site` null: file parts are never stored (not an upload script).
    MultipartBody(std::string_view boundary, const AccessCheck& access, const Site* site,
                  const HandlerSettings& settings, std::size_t text_max_bytes);

    std::optional<Response> take(std::string_view piece) override;
    std::optional<Response> finish(Form& form) override;
    bool stores_files() const override { return site_ != nullptr; }

  private:
    std::optional<Response> begin_part(const PartHead& head) override;
    std::optional<Response> part_data(std::string_view piece) override;
    std::optional<Response> end_part() override;

    MultipartReader reader_;
    const AccessCheck& access_;
    const Site* site_;
    const HandlerSettings& settings_;
    std::size_t text_max_bytes_;
    std::size_t text_bytes_ = 0;
    Form form_;
    // The part being read: a text field, a stored file, or dropped.
    enum class Into { text, file, nowhere } into_ = Into::nowhere;
    std::string text_name_;
    std::string text_;
    std::size_t file_max_bytes_ = 0;
};

}  // namespace server
