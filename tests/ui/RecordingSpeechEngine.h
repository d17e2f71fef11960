// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A speech engine of the tests' own: the voices it claims, and every call it got, in order.
// Its record outlives it, since the speech thread may still hold the engine when a test ends.
struct SpeechRecord {
    struct Call {
        std::string What; // "open", "say", "cancel", "rate" (the rate in Language)
        LanguageId Language = 0;
        std::string Text;
        bool operator==(const Call&) const = default;
    };

    bool Opens = true;
    std::set<LanguageId> Voices;
    int Made = 0;
    // While set, Open does not return: a server that never answers.
    bool Hang = false;

    std::vector<Call> Calls() {
        const std::lock_guard lock(Lock);
        return calls;
    }
    void Add(Call call) {
        const std::lock_guard lock(Lock);
        calls.push_back(std::move(call));
    }
    void Release() {
        const std::lock_guard lock(Lock);
        Hang = false;
        Changed.notify_all();
    }

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<Call> calls;
};

class RecordingSpeechEngine : public SpeechEngine {
public:
    explicit RecordingSpeechEngine(std::shared_ptr<SpeechRecord> record)
        : record_(std::move(record)) {}

    bool Open() override {
        {
            std::unique_lock lock(record_->Lock);
            record_->Changed.wait(lock, [&] { return !record_->Hang; });
        }
        record_->Add({"open", 0, {}});
        return record_->Opens;
    }
    bool HasVoice(LanguageId language) override { return record_->Voices.contains(language); }
    bool Say(LanguageId language, const std::string& text) override {
        record_->Add({"say", language, text});
        return true;
    }
    void Cancel() override { record_->Add({"cancel", 0, {}}); }
    void SetRate(SpeechRate rate) override {
        record_->Add({"rate", static_cast<LanguageId>(rate), {}});
    }

private:
    std::shared_ptr<SpeechRecord> record_;
};

// A maker for the window that hands out engines over the one record.
inline auto RecordingMaker(const std::shared_ptr<SpeechRecord>& record) {
    return [record]() -> std::unique_ptr<SpeechEngine> {
        {
            const std::lock_guard lock(record->Lock);
            ++record->Made;
        }
        return std::make_unique<RecordingSpeechEngine>(record);
    };
}
