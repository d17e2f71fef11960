// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"
#include "quiz/Vocabulary.h"

#include <windows.h>

#include <sapi.h>
#include <wrl/client.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

// SAPI 5's voices through COM. Open joins the calling thread to COM's multithreaded apartment,
// which the destructor leaves: the engine is opened, used and destroyed on the one speech
// thread. A language is spoken only in a voice whose "Language" attribute names it
// (ChooseVoice); with none, that language stays silent.
class SapiSpeechEngine final : public SpeechEngine {
public:
    // Makes the voice object; called on the speech thread once COM is there.
    using VoiceMaker = std::function<HRESULT(ISpVoice** voice)>;

    // The system's voice object and voices.
    SapiSpeechEngine();
    // The voice object the maker gives and the voices of the token category with the id, such
    // as SPCAT_VOICES.
    SapiSpeechEngine(VoiceMaker makeVoice, std::wstring voiceCategory);
    ~SapiSpeechEngine() override;
    SapiSpeechEngine(const SapiSpeechEngine&) = delete;
    SapiSpeechEngine& operator=(const SapiSpeechEngine&) = delete;
    SapiSpeechEngine(SapiSpeechEngine&&) = delete;
    SapiSpeechEngine& operator=(SapiSpeechEngine&&) = delete;

    bool Open() override;
    bool HasVoice(LanguageId language) override;
    bool Say(LanguageId language, const std::string& text) override;
    void Cancel() override;
    void SetRate(SpeechRate rate) override;

private:
    // The thread's membership of COM, left when the engine goes.
    class Apartment {
    public:
        Apartment();
        ~Apartment();
        Apartment(const Apartment&) = delete;
        Apartment& operator=(const Apartment&) = delete;
        Apartment(Apartment&&) = delete;
        Apartment& operator=(Apartment&&) = delete;
        // False when COM cannot be used on this thread.
        [[nodiscard]] bool Usable() const { return usable_; }

    private:
        bool usable_ = false;
        bool joined_ = false;
    };

    struct Voice {
        Microsoft::WRL::ComPtr<ISpObjectToken> token;
        std::wstring id;
    };

    const Voice* VoiceFor(LanguageId language) const;
    bool IsCurrent(const Voice& voice) const;
    void FindVoices();

    VoiceMaker makeVoice_;
    std::wstring voiceCategory_;
    // Declared first, so that COM is left after every object of it is released.
    std::optional<Apartment> apartment_;
    Microsoft::WRL::ComPtr<ISpVoice> voice_;
    std::array<std::optional<Voice>, LanguageCount> voices_; // in the order of the table
    // The id of the voice the object speaks with as far as it is known here, for when the object
    // does not tell: the voice set last, or before that the only voice there is.
    std::wstring knownVoice_;
};
