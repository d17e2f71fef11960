// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

// Work done on a thread of its own, one piece at a time, whose result the window's thread
// takes when it asks: nothing is ever called across the threads. Work started while other work
// runs asks that to stop and follows it; only the latest work's result is given.
template <typename Result> class BackgroundJob {
public:
    using Work = std::function<Result(const std::stop_token&)>;

    // How long the end of a job that may leave its thread behind waits for it.
    static constexpr std::chrono::milliseconds LeaveAfter{300};

    // With leaveBehind, work caught where no stop reaches it (a file share that does not
    // answer) is left running when the job ends rather than waited for: it holds what it uses
    // itself and hands its result to nobody.
    explicit BackgroundJob(bool leaveBehind = false) : leaveBehind_(leaveBehind) {}
    // The thread is asked to stop and waited for, or left behind after LeaveAfter.
    ~BackgroundJob() {
        if (!leaveBehind_ || !thread_.joinable()) {
            return;
        }
        thread_.request_stop();
        const auto deadline = std::chrono::steady_clock::now() + LeaveAfter;
        while (!state_->Finished.load(std::memory_order_acquire) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (!state_->Finished.load(std::memory_order_acquire)) {
            thread_.detach();
        }
    }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    BackgroundJob(BackgroundJob&&) = delete;
    BackgroundJob& operator=(BackgroundJob&&) = delete;

    void Start(Work work) {
        if (state_) {
            thread_.request_stop();
            queued_ = std::move(work);
            return;
        }
        Launch(std::move(work));
    }

    // Asks the running work to stop; its result still comes, and nothing queued follows it.
    void Cancel() {
        queued_.reset();
        thread_.request_stop();
    }

    // Whether work runs or its result waits to be taken.
    bool Busy() const { return state_ != nullptr; }

    // The latest work's result once it is done; nothing before, and nothing twice.
    std::optional<Result> Take() {
        if (!state_ || !state_->Finished.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        thread_.join();
        std::optional<Result> result = std::move(state_->Value);
        state_.reset();
        if (queued_) {
            Launch(*std::exchange(queued_, std::nullopt));
            return std::nullopt;
        }
        return result;
    }

private:
    struct State {
        std::optional<Result> Value;
        std::atomic<bool> Finished{false};
    };

    void Launch(Work work) {
        state_ = std::make_shared<State>();
        thread_ =
            std::jthread([state = state_, work = std::move(work)](const std::stop_token& stop) {
                state->Value = work(stop);
                state->Finished.store(true, std::memory_order_release);
            });
    }

    bool leaveBehind_ = false;
    std::shared_ptr<State> state_; // shared with a thread that may be left behind
    std::optional<Work> queued_;
    std::jthread thread_; // last: stopped and joined before the state goes
};
