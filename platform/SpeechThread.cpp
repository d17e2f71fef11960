// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpeechThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// How long the destructor waits for the thread to finish before it leaves it behind.
constexpr std::chrono::milliseconds EndWait{500};

struct Request {
    bool Cancel = false;
    LanguageId Language = 0;
    std::string Text;
};

} // namespace

// What the two threads share; it lives as long as either of them holds it.
struct SpeechThread::Shared {
    std::mutex Lock;
    std::condition_variable Changed;
    std::optional<Request> Pending;
    VoicesKnown Known;
    bool Stop = false;
    bool LetFinish = false;
    bool Ended = false;
    std::thread Thread;
};

namespace {

SpeechVoices OpenVoices(SpeechEngine* engine, SpeechRate rate) {
    SpeechVoices voices;
    voices.Connected = engine && engine->Open();
    if (voices.Connected && rate != SpeechRate::Normal) {
        engine->SetRate(rate);
    }
    for (LanguageId language = 1; voices.Connected && language <= LanguageCount; ++language) {
        voices.Languages[language - 1] = engine->HasVoice(language);
    }
    return voices;
}

} // namespace

// The speech thread's whole life: the engine made and opened, the voices told, then every
// request taken in turn until the owner goes.
void SpeechThread::Serve(const std::shared_ptr<Shared>& shared, const EngineMaker& make,
                         SpeechRate rate) {
    std::unique_ptr<SpeechEngine> engine = make ? make() : nullptr;
    const SpeechVoices voices = OpenVoices(engine.get(), rate);
    std::unique_lock lock(shared->Lock);
    if (shared->Known) {
        shared->Known(voices);
    }
    while (true) {
        shared->Changed.wait(lock, [&] { return shared->Stop || shared->Pending; });
        if (shared->Stop) {
            break;
        }
        const Request request = std::move(*shared->Pending);
        shared->Pending.reset();
        lock.unlock();
        if (voices.Connected && request.Cancel) {
            engine->Cancel();
        } else if (voices.Connected) {
            engine->Say(request.Language, request.Text);
        }
        lock.lock();
    }
    const bool cancel = voices.Connected && !shared->LetFinish;
    lock.unlock();
    // The server would go on with what is queued after the connection has closed.
    if (cancel) {
        engine->Cancel();
    }
    engine.reset(); // closes the connection on the thread that made it
    lock.lock();
    shared->Ended = true;
    shared->Changed.notify_all();
}

SpeechThread::SpeechThread(EngineMaker make, VoicesKnown known, SpeechRate rate)
    : shared_(std::make_shared<Shared>()) {
    shared_->Known = std::move(known);
    shared_->Thread = std::thread(
        [shared = shared_, make = std::move(make), rate] { Serve(shared, make, rate); });
}

SpeechThread::~SpeechThread() {
    std::unique_lock lock(shared_->Lock);
    shared_->Stop = true;
    shared_->Known = nullptr;
    shared_->Changed.notify_all();
    const bool ended = shared_->Changed.wait_for(lock, EndWait, [&] { return shared_->Ended; });
    lock.unlock();
    if (ended) {
        shared_->Thread.join();
    } else {
        shared_->Thread.detach(); // it holds the shared state itself
    }
}

void SpeechThread::Say(LanguageId language, std::string text) {
    const std::lock_guard lock(shared_->Lock);
    shared_->Pending = Request{false, language, std::move(text)};
    shared_->Changed.notify_all();
}

void SpeechThread::Cancel() {
    const std::lock_guard lock(shared_->Lock);
    shared_->Pending = Request{true, 0, {}};
    shared_->Changed.notify_all();
}

void SpeechThread::LetFinish() {
    const std::lock_guard lock(shared_->Lock);
    shared_->LetFinish = true;
}
