// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechLanguage.h"
#include "platform/SpeechThread.h"

#include <QString>

// What the diary says beside "Говорить вслух": which of the languages the trainer's own
// voice cannot say on this computer, and what to do about what is missing there; or that it
// says them all.
QString VoiceHint(const SpeechVoices& voices, const SpeechSetup& setup);

// What it says when the speech service has not answered in time.
QString VoiceHintNoAnswer();

// The hint as the label shows it: a name with a hyphen (a package, a command) is never broken
// over two lines, yet copied as it is written.
QString VoiceHintRichText(const QString& hint);
