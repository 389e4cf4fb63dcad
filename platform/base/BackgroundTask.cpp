/*
 * Runs work on a detached thread that shares a state block with the task object, so the block
 * outlives whichever side ends first. Cancelling only raises a flag that the work must poll;
 * neither the destructor nor assignment waits for it.
 */
#include "platform/base/BackgroundTask.h"

#include <exception>
#include <thread>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace base {

BackgroundTask::BackgroundTask(Work work) : state_(std::make_shared<State>()) {
    std::thread([state = state_, work = std::move(work)] {
        bool ok = false;
        try {
            ok = work(state->cancelled);
        } catch (const std::exception& error) {
            log_error(fmt::format("background work failed: {}", error.what()));
        }
        // Stored before `done`, so whoever sees the work done also sees its final result.
        state->succeeded = ok;
        state->done = true;
    }).detach();
}

BackgroundTask& BackgroundTask::operator=(BackgroundTask&& other) noexcept {
    if (this != &other) {
        cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

BackgroundTask::~BackgroundTask() {
    cancel();
}

bool BackgroundTask::is_done() const {
    // A task without state, such as a moved-from one, counts as done but not succeeded.
    return state_ == nullptr || state_->done.load();
}

bool BackgroundTask::succeeded() const {
    return state_ != nullptr && state_->done.load() && state_->succeeded.load();
}

void BackgroundTask::cancel() {
    if (state_ != nullptr) state_->cancelled = true;
}

}  // namespace base
