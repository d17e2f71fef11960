// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/VoiceHint.h"

#include "platform/SpeechLanguage.h"

#include <QStringList>

// Tells in one Russian sentence which of the three languages lack a voice and what to install, or
// that all have one. The noun and the list follow the number missing.
QString VoiceHint(const SpeechVoices& voices) {
    static const QString Adjectives[] = {QStringLiteral("немецкого"), QStringLiteral("английского"),
                                         QStringLiteral("русского")};
    QStringList missing;
    // The ids run from 1 to 3 and the array from 0, so the two must keep the same order.
    for (LanguageId language = 1; language <= 3; ++language) {
        if (!voices.Has(language)) {
            missing.append(Adjectives[language - 1]);
        }
    }
    if (missing.isEmpty()) {
        return QStringLiteral("Голоса есть для немецкого, английского и русского языков.");
    }
    QString languages = missing.last();
    // Commas join all but the last: three missing read "немецкого, английского и русского".
    if (missing.size() > 1) {
        languages = QStringList(missing.begin(), missing.end() - 1).join(QStringLiteral(", ")) +
                    QStringLiteral(" и ") + missing.last();
    }
    const QString install = QString::fromUtf8(VoiceInstallHint().data(),
                                              static_cast<qsizetype>(VoiceInstallHint().size()));
    // All three texts go in at once, so a percent sign inside one is not taken for a placeholder.
    return QStringLiteral("Нет голоса для %1 %2: установите %3.")
        .arg(languages, missing.size() > 1 ? QStringLiteral("языков") : QStringLiteral("языка"),
             install);
}
