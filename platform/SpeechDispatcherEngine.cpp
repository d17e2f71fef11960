// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's voice on Linux: a connection of its own to speech-dispatcher. It speaks with
// the screen reader's own priority, so that the two queue in turn and neither cuts the other,
// and it stops only its own speech: cancelling every client's would silence the reader.
#include "platform/SpeechEngine.h"
#include "platform/SpeechLanguage.h"
#include "quiz/Vocabulary.h"

#include <libspeechd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Of the server's -100 to 100: clearly slower or faster, every word still clear.
constexpr int RateStep = 40;

class SpeechDispatcherEngine : public SpeechEngine {
public:
    SpeechDispatcherEngine() = default;
    ~SpeechDispatcherEngine() override {
        if (connection_) {
            spd_close(connection_);
        }
    }
    SpeechDispatcherEngine(const SpeechDispatcherEngine&) = delete;
    SpeechDispatcherEngine& operator=(const SpeechDispatcherEngine&) = delete;
    SpeechDispatcherEngine(SpeechDispatcherEngine&&) = delete;
    SpeechDispatcherEngine& operator=(SpeechDispatcherEngine&&) = delete;

    bool Open() override {
        if (connection_) {
            return true;
        }
        char* error = nullptr;
        // The address from SPEECHD_ADDRESS or the default; the library may start the server.
        connection_ = spd_open2("trimbola", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
        std::free(error); // NOLINT(cppcoreguidelines-no-malloc): the library's own allocation
        if (!connection_) {
            return false;
        }
        // The voices of the output module the server chose; its default voice would read any
        // language in its own.
        if (SPDVoice** voices = spd_list_synthesis_voices(connection_)) {
            for (SPDVoice** voice = voices; *voice; ++voice) {
                for (LanguageId language = 1; language <= LanguageCount; ++language) {
                    if ((*voice)->language && VoiceSpeaks((*voice)->language, language)) {
                        has_.at(language - 1) = true;
                    }
                }
            }
            free_spd_voices(voices);
        }
        return true;
    }

    bool HasVoice(LanguageId language) override {
        return connection_ && IsLanguage(language) && has_.at(language - 1);
    }

    bool Say(LanguageId language, const std::string& text) override {
        if (!HasVoice(language) || text.empty()) {
            return false;
        }
        spd_cancel(connection_);
        const std::string code(SpeechLanguageCode(language));
        if (spd_set_language(connection_, code.c_str()) != 0) {
            return false;
        }
        return spd_say(connection_, SPD_MESSAGE, text.c_str()) >= 0;
    }

    void Cancel() override {
        if (connection_) {
            spd_cancel(connection_);
        }
    }

    void SetRate(SpeechRate rate) override {
        if (connection_ && rate != SpeechRate::Normal) {
            spd_set_voice_rate(connection_, rate == SpeechRate::Slower ? -RateStep : RateStep);
        }
    }

private:
    SPDConnection* connection_ = nullptr;
    std::array<bool, LanguageCount> has_{};
};

} // namespace

std::unique_ptr<SpeechEngine> MakeSpeechEngine() {
    return std::make_unique<SpeechDispatcherEngine>();
}
