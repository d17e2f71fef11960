// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpeechLanguage.h"

#include "quiz/Vocabulary.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

// Matches the program's languages to the voices a speech service offers, and tells what speech
// software is present. The code comes from the language table, and VoiceSpeaks compares a voice's
// tag with it; a language without a table or code matches no voice. The setup is judged by files
// alone, without connecting to a service.
std::string_view SpeechLanguageCode(LanguageId language) {
    const LanguageTable* table = FindLanguage(language);
    return table ? table->SpeechCode : std::string_view{};
}

bool VoiceSpeaks(std::string_view voiceLanguage, LanguageId language) {
    const std::string_view code = SpeechLanguageCode(language);
    // "en_GB" is cut at 2 to "en"; "de" has no separator and stays whole.
    const std::string_view primary = voiceLanguage.substr(0, voiceLanguage.find_first_of("-_"));
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // Only the voice's side is lowered, so the table's codes must be lower case. Equal sizes are
    // checked first because std::equal reads as many characters of code as primary has.
    return !code.empty() && primary.size() == code.size() &&
           std::equal(primary.begin(), primary.end(), code.begin(),
                      [&](char a, char b) { return lower(a) == b; });
}

std::string_view SapiVoiceInstallHint() {
    // SAPI 5 sees only the older kind of Windows' voices: Narrator's newer ones never show.
    return "в параметрах Windows («Время и язык») язык с функцией «Преобразование текста в "
           "речь» или другой голос SAPI 5; из голосов Windows программе видны только голоса "
           "«Desktop»";
}

SpeechSetup FindSpeechSetup() {
    SpeechSetup setup;
#ifdef _WIN32
    setup.Sapi = true;
#else
    setup.ServerInstalled =
        !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty();
#ifdef TRIMBOLA_SPEECHD_MODULES
    // Without the module folder set at build time, ModuleInstalled keeps its default, true.
    setup.ModuleInstalled =
        QFileInfo(QStringLiteral(TRIMBOLA_SPEECHD_MODULES "/sd_espeak-ng")).isExecutable();
#endif
#endif
    return setup;
}
