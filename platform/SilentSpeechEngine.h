// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechEngine.h"

// The engine of a platform without voices: it never connects and says nothing.
class SilentSpeechEngine : public SpeechEngine {
public:
    bool Open() override { return false; }
    bool HasVoice(LanguageId /*language*/) override { return false; }
    bool Say(LanguageId /*language*/, const std::string& /*text*/) override { return false; }
    void Cancel() override {}
    void SetRate(SpeechRate /*rate*/) override {}
};
