// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SilentSpeechEngine.h"

// The factory for a platform without voices: callers still get an engine, not null.
std::unique_ptr<SpeechEngine> MakeSpeechEngine() {
    return std::make_unique<SilentSpeechEngine>();
}
