// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"
#include "quiz/LanguageId.h"
#include "quiz/Vocabulary.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

// Which of the languages the computer's voices say, once the connection was tried.
struct SpeechVoices {
    bool Connected = false;
    std::array<bool, LanguageCount> Languages{}; // in the order of the language table

    bool Has(LanguageId language) const {
        return Connected && IsLanguage(language) && Languages.at(language - 1);
    }
};

// The one thread that owns the speech engine and makes every call into it. The caller only
// hands it the newest text and never waits: a text not yet taken is replaced by the next, and
// a service that does not answer holds up this thread alone.
class SpeechThread {
public:
    using EngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;
    // Called on the speech thread, once, after the connection was tried; never after the
    // destructor has begun.
    using VoicesKnown = std::function<void(const SpeechVoices&)>;

    // The engine speaks at the rate from its start.
    SpeechThread(EngineMaker make, VoicesKnown known, SpeechRate rate = SpeechRate::Normal);
    // Ends the thread, stopping what it said unless told to let it finish; when the service
    // holds it up, leaves it behind rather than wait.
    ~SpeechThread();
    SpeechThread(const SpeechThread&) = delete;
    SpeechThread& operator=(const SpeechThread&) = delete;
    SpeechThread(SpeechThread&&) = delete;
    SpeechThread& operator=(SpeechThread&&) = delete;

    // Says the text, cutting off what this thread said before.
    void Say(LanguageId language, std::string text);
    // Stops what this thread said.
    void Cancel();
    // What it says goes on after the thread has ended.
    void LetFinish();

private:
    struct Shared;
    static void Serve(const std::shared_ptr<Shared>& shared, const EngineMaker& make,
                      SpeechRate rate);

    std::shared_ptr<Shared> shared_;
};
