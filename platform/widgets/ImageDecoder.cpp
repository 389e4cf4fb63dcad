/*
 * Runs image decodes on one worker thread and hands the results back to the frame thread. A job
 * goes from enqueue() through the queue to work(), then through the finished list to pick_up(),
 * which marks it for its ticket. The mutex guards both lists and the stop flag, and passing a job
 * through a list is what makes its plain fields visible to the other thread. Dropping a ticket
 * only raises a flag; the job still travels the whole path so that the counts stay right.
 */
#include "platform/widgets/ImageDecoder.h"

#include <SDL2/SDL_thread.h>

#include <atomic>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/TextFile.h"

namespace widgets {

namespace detail {

// Shared by the ticket and whichever list or thread holds it. Only the abandoned flag is atomic,
// because the frame may set it at any moment; the other fields change hands through the lists.
struct DecodeJob {
    std::vector<std::uint8_t> bytes;
    std::filesystem::path file;  // when set, the bytes are read from it on the thread
    std::string origin;
    std::filesystem::path keep_as;       // where bytes that decode are kept, when set
    bool stored = false;                 // written by the thread with the result
    std::atomic<bool> abandoned{false};  // the ticket is gone
    DecodeResult result;                 // written by the thread before it hands the job over
    bool picked_up = false;              // frame thread only
};

}  // namespace detail

namespace {

// A static, because result() returns a reference. A ticket whose decode is still under way gets
// this same error, so is_done() has to be asked first.
const DecodeResult& empty_result() {
    static const DecodeResult none{nullptr, "no image was asked for"};
    return none;
}

}  // namespace

DecodeTicket::DecodeTicket(std::shared_ptr<detail::DecodeJob> job) : job_(std::move(job)) {}

DecodeTicket& DecodeTicket::operator=(DecodeTicket&& other) noexcept {
    if (this != &other) {
        // A default move would let go of the old job without marking it abandoned, and the thread
        // would still decode it.
        reset();
        job_ = std::move(other.job_);
    }
    return *this;
}

DecodeTicket::~DecodeTicket() {
    reset();
}

bool DecodeTicket::stored() const {
    // The test of picked_up comes first, so stored is not read while the thread may be writing it.
    return job_ != nullptr && job_->picked_up && job_->stored;
}

bool DecodeTicket::is_done() const {
    return job_ == nullptr || job_->picked_up;
}

const DecodeResult& DecodeTicket::result() const {
    return job_ != nullptr && job_->picked_up ? job_->result : empty_result();
}

void DecodeTicket::reset() {
    if (job_ != nullptr) job_->abandoned = true;
    job_.reset();
}

ImageDecoder::ImageDecoder(engine::Engine& engine)
    : engine_(engine),
      hook_(engine.add_frame_hook(engine::FrameStage::polling, [this] { pick_up(); })),
      thread_([this] { work(); }) {}

ImageDecoder::~ImageDecoder() {
    // The hook captures this, so it goes before anything else is torn down. Jobs still queued are
    // not decoded, and their tickets never become done.
    engine_.remove_frame_hook(hook_);
    {
        // Set under the mutex so that the thread cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

DecodeTicket ImageDecoder::decode(std::vector<std::uint8_t> bytes, std::string origin,
                                  std::filesystem::path keep_as) {
    auto job = std::make_shared<detail::DecodeJob>();
    job->bytes = std::move(bytes);
    job->origin = std::move(origin);
    job->keep_as = std::move(keep_as);
    return enqueue(std::move(job));
}

DecodeTicket ImageDecoder::decode_file(std::filesystem::path file) {
    auto job = std::make_shared<detail::DecodeJob>();
    // The name is taken before the path is moved away on the next line.
    job->origin = file.string();
    job->file = std::move(file);
    return enqueue(std::move(job));
}

std::size_t ImageDecoder::pending() const {
    return unfinished_;
}

std::size_t ImageDecoder::working() const {
    std::lock_guard lock(mutex_);
    // With 5 jobs not picked up and 2 of them in the finished list, 3 are still with the thread.
    return unfinished_ - finished_.size();
}

DecodeTicket ImageDecoder::enqueue(std::shared_ptr<detail::DecodeJob> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    // Raised after the thread may already have the job, which is fine: pick_up() lowers it on this
    // same thread, so it cannot run in between.
    ++unfinished_;
    wake_.notify_one();
    return DecodeTicket(std::move(job));
}

void ImageDecoder::keep(detail::DecodeJob& job) {
    try {
        base::write_file_atomically(
            job.keep_as,
            std::string_view(reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size()));
        // A failed write leaves this false but does not touch the decoded image, which the ticket
        // still receives.
        job.stored = true;
    } catch (const base::FileError& e) {
        base::log_warning(fmt::format("{} not kept: {}", job.origin, e.what()));
    }
}

void ImageDecoder::work() {
    for (;;) {
        std::shared_ptr<detail::DecodeJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over jobs that are still waiting.
            if (stopping_) break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!job->abandoned) {
            // A job without a path decodes its bytes and needs the origin added to its error;
            // decode_image_file() already names the file.
            if (job->file.empty()) {
                job->result = decode_image(job->bytes);
                if (!job->result.image)
                    job->result.error = job->origin + ": " + job->result.error;
                else if (!job->keep_as.empty())
                    keep(*job);
            } else {
                job->result = decode_image_file(job->file);
            }
            // The bytes are not needed any more; the result is what the frame takes.
            std::vector<std::uint8_t>().swap(job->bytes);
        }
        std::lock_guard lock(mutex_);
        // Skipped jobs are handed over too, or the count of unfinished jobs would never come down
        // for them.
        finished_.push_back(std::move(job));
    }
    // The image library keeps per-thread error texts; a thread it did not start frees its own.
    SDL_TLSCleanup();
}

void ImageDecoder::pick_up() {
    std::vector<std::shared_ptr<detail::DecodeJob>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short, so the thread is not held up while results are marked or
        // released.
        done.swap(finished_);
    }
    for (auto& job : done) {
        job->picked_up = true;
        // An abandoned job's result goes with its last owner here.
        if (job->abandoned) job->result = {};
    }
    unfinished_ -= done.size();
}

}  // namespace widgets
