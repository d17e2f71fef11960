// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <string_view>

// The language's code as a speech service names it ("de", "en", "ru"); empty for none.
std::string_view SpeechLanguageCode(LanguageId language);

// Whether a voice whose language is given as a tag ("de", "en-US", "en_GB", "DE") speaks the
// language: the tag's primary part, in any case. A voice of another language never counts.
bool VoiceSpeaks(std::string_view voiceLanguage, LanguageId language);

// What to install on Windows for a language's voice, as the diary tells it.
std::string_view SapiVoiceInstallHint();

// What this computer has of its speech service, as far as its files show.
struct SpeechSetup {
    bool Sapi = false;           // Windows' own voices
    bool ServerInstalled = true; // speech-dispatcher
    bool ModuleInstalled = true; // its espeak-ng module, which has a voice for every language
};
SpeechSetup FindSpeechSetup();
