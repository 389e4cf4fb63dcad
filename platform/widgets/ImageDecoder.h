#pragma once
// Decodes images away from the frame loop, so no frame waits on a decode: one per engine
// (engine.local<ImageDecoder>()), with one thread of its own that takes the jobs in the order
// given. A finished decode is picked up by the engine's frames (polling stage) and only then
// seen by its ticket, so tickets are read on the frame's thread without locks. A ticket is the
// only owner of its job: dropping it discards the result, and a job whose ticket is gone before
// the thread reaches it is skipped. A job may also keep its bytes in a file once they decode
// (written to a temporary name and renamed, on the thread, so no frame waits on the disk). The
// thread ends (after the job it is on) with the decoder.
//
//   widgets::DecodeTicket decoding = engine.local<widgets::ImageDecoder>().decode(bytes, url);
//   co_await engine::wait_done(decoding);
//   if (decoding.result().image) texture.set_image(decoding.result().image);
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/widgets/Image.h"

namespace widgets {

namespace detail {
struct DecodeJob;
}

class [[nodiscard]] DecodeTicket {
  public:
    DecodeTicket() = default;
    explicit DecodeTicket(std::shared_ptr<detail::DecodeJob> job);
    DecodeTicket(DecodeTicket&&) noexcept = default;
    DecodeTicket& operator=(DecodeTicket&& other) noexcept;
    DecodeTicket(const DecodeTicket&) = delete;
    DecodeTicket& operator=(const DecodeTicket&) = delete;
    ~DecodeTicket();

    explicit operator bool() const { return job_ != nullptr; }
    // The decode has been picked up by a frame (an empty ticket is done, with an error).
    bool is_done() const;
    const DecodeResult& result() const;
    // Whether the bytes were kept in the file asked for (false until done, or when not asked).
    bool stored() const;
    // Drops the job (its result, if any, is discarded); the ticket is empty after.
    void reset();

  private:
    std::shared_ptr<detail::DecodeJob> job_;
};

class ImageDecoder {
  public:
    explicit ImageDecoder(engine::Engine& engine);
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // `origin` names the bytes in the error text. With `keep_as`, bytes that decode are written
    // to that file.
    DecodeTicket decode(std::vector<std::uint8_t> bytes, std::string origin,
                        std::filesystem::path keep_as = {});
    DecodeTicket decode_file(std::filesystem::path file);

    // Jobs given and not yet picked up by a frame.
    std::size_t pending() const;
    // Jobs given that the thread has not finished yet (frame thread only).
    std::size_t working() const;

  private:
    DecodeTicket enqueue(std::shared_ptr<detail::DecodeJob> job);
    // On the thread: writes the job's bytes to its file.
    static void keep(detail::DecodeJob& job);
    void work();
    // The frame's part: results the thread has finished become visible to their tickets.
    void pick_up();

    engine::Engine& engine_;
    engine::HookId hook_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<detail::DecodeJob>> queue_;
    std::vector<std::shared_ptr<detail::DecodeJob>> finished_;
    std::size_t unfinished_ = 0;  // frame thread only
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace widgets
