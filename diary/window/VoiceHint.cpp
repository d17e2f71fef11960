// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/VoiceHint.h"

#include "platform/SpeechLanguage.h"
#include "quiz/Vocabulary.h"

#include <QStringList>

QString VoiceHint(const SpeechVoices& voices) {
    QStringList all;
    QStringList missing;
    for (LanguageId language = 1; language <= LanguageCount; ++language) {
        const std::string_view nameOf = FindLanguage(language)->NameOf;
        const QString name =
            QString::fromUtf8(nameOf.data(), static_cast<qsizetype>(nameOf.size()));
        all.append(name);
        if (!voices.Has(language)) {
            missing.append(name);
        }
    }
    // "немецкого, английского и русского"
    const auto listed = [](const QStringList& names) {
        return names.size() > 1
                   ? QStringList(names.begin(), names.end() - 1).join(QStringLiteral(", ")) +
                         QStringLiteral(" и ") + names.last()
                   : names.value(0);
    };
    if (missing.isEmpty()) {
        return QStringLiteral("Голоса есть для %1 языков.").arg(listed(all));
    }
    const QString languages = listed(missing);
    const QString install = QString::fromUtf8(VoiceInstallHint().data(),
                                              static_cast<qsizetype>(VoiceInstallHint().size()));
    return QStringLiteral("Нет голоса для %1 %2: установите %3.")
        .arg(languages, missing.size() > 1 ? QStringLiteral("языков") : QStringLiteral("языка"),
             install);
}
