// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <cstdint>
#include <memory>
#include <string>

// How fast the trainer's own voice speaks, as the "SpeakRate" value keeps it.
enum class SpeechRate : std::uint8_t { Normal = 0, Slower = 1, Faster = 2 };

// The value's rate; one the program does not know is the normal rate.
constexpr SpeechRate SpeechRateOf(std::uint32_t value) {
    return value == 1 ? SpeechRate::Slower : value == 2 ? SpeechRate::Faster : SpeechRate::Normal;
}

// One connection to the platform's voices: speech-dispatcher on Linux, SAPI 5 on Windows.
// Every call is made on the one speech thread that owns the engine; none of them may be made
// on the window's thread, since a service can take its time to answer. Nothing here throws.
class SpeechEngine {
public:
    SpeechEngine() = default;
    virtual ~SpeechEngine() = default;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;
    SpeechEngine(SpeechEngine&&) = delete;
    SpeechEngine& operator=(SpeechEngine&&) = delete;

    // Connects to the service; false when there is none, and then the engine says nothing.
    virtual bool Open() = 0;
    // Whether this computer has a voice for the language; another language's voice never
    // stands in for it.
    virtual bool HasVoice(LanguageId language) = 0;
    // Starts saying the UTF-8 text in the language's voice, cutting off our own previous
    // utterance, and returns without waiting for the speech to end. False when nothing is said.
    virtual bool Say(LanguageId language, const std::string& text) = 0;
    // Stops our own speech only, never another program's (a screen reader's).
    virtual void Cancel() = 0;
    // The pace of what is said from now on; the normal rate leaves the service's own.
    virtual void SetRate(SpeechRate rate) = 0;
};

// The engine of the platform the program is built for; on a platform without one, an engine
// that says nothing.
std::unique_ptr<SpeechEngine> MakeSpeechEngine();
