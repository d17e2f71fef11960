// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechThread.h"

#include <QString>

// What the diary says beside "Говорить вслух": which of the languages the trainer's own
// voice cannot say on this computer, and what to install for them; or that it says them all.
QString VoiceHint(const SpeechVoices& voices);
