// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <string_view>

// The language's code as a speech service names it ("de", "en", "ru"); empty for none.
std::string_view SpeechLanguageCode(LanguageId language);

// Whether a voice whose language is given as a tag ("de", "en-US", "en_GB", "DE") speaks the
// language: the tag's primary part, in any case. A voice of another language never counts.
bool VoiceSpeaks(std::string_view voiceLanguage, LanguageId language);

// What to install on this platform for a language's voice, as the diary tells it.
std::string_view VoiceInstallHint();
