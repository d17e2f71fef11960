// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/VoiceHint.h"

#include "quiz/Vocabulary.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Chooses one piece of advice about speech from what the service reported and what is installed.
// VoiceHint first settles whether there is a service to ask, then collects the languages without a
// voice and hands them to MissingVoices, or confirms that none is missing. The results are plain
// text; VoiceHintRichText turns such a text into HTML as a separate step.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "немецкого, английского и русского"
QString Listed(const QStringList& names) {
    // The last name is joined by "и" and the ones before it by commas. A single name stands alone,
    // and an empty list gives an empty string.
    return names.size() > 1
               ? QStringList(names.begin(), names.end() - 1).join(QStringLiteral(", ")) +
                     QStringLiteral(" и ") + names.last()
               : names.value(0);
}

QString Languages(const QStringList& names) {
    return Listed(names) +
           (names.size() > 1 ? QStringLiteral(" языков") : QStringLiteral(" языка"));
}

// What to do when the service answered but has no voice for these languages.
QString MissingVoices(const QStringList& missing, const SpeechSetup& setup) {
    const QString languages = Languages(missing);
    if (setup.Sapi) {
        return QStringLiteral("Нет голоса для %1: установите %2.")
            .arg(languages, FromUtf8(SapiVoiceInstallHint()));
    }
    // Installing the module comes first; only when it is present can the choice of default module
    // be the cause.
    if (!setup.ModuleInstalled) {
        return QStringLiteral("Нет голоса для %1: установите пакет speech-dispatcher-espeak-ng.")
            .arg(languages);
    }
    // The module is there, yet the server speaks through another that lacks the language.
    return QStringLiteral("Нет голоса для %1 у модуля речи, выбранного по умолчанию: выберите "
                          "модуль espeak-ng (DefaultModule espeak-ng в speechd.conf) или "
                          "установите этому модулю голос для %1.")
        .arg(languages);
}

// What to do when speech-dispatcher did not answer at all.
QString NoServer(const SpeechSetup& setup) {
    if (!setup.ServerInstalled) {
        return QStringLiteral("Служба речи не установлена: установите пакеты speech-dispatcher и "
                              "speech-dispatcher-espeak-ng.");
    }
    return QStringLiteral("Служба речи speech-dispatcher не запускается: запустите её командой "
                          "speech-dispatcher или разрешите ей запускаться самой (DisableAutoSpawn "
                          "в speechd.conf).");
}

} // namespace

QString VoiceHint(const SpeechVoices& voices, const SpeechSetup& setup) {
    // Without SAPI every language lacks a voice, as the hint has always said there.
    if (!voices.Connected && !setup.Sapi) {
        return NoServer(setup);
    }
    QStringList all;
    QStringList missing;
    // Language numbers start at 1 and include LanguageCount itself. The lookup is dereferenced
    // unchecked, so each number in that range must have an entry.
    for (LanguageId language = 1; language <= LanguageCount; ++language) {
        const QString name = FromUtf8(FindLanguage(language)->NameOf);
        all.append(name);
        if (!voices.Has(language)) {
            missing.append(name);
        }
    }
    if (missing.isEmpty()) {
        return QStringLiteral("Голоса есть для %1.").arg(Languages(all));
    }
    return MissingVoices(missing, setup);
}

QString VoiceHintNoAnswer() {
    return QStringLiteral("Голоса не проверены: служба речи не отвечает.");
}

QString VoiceHintRichText(const QString& hint) {
    // Matches a run with a hyphen inside it, bounded by spaces or parentheses, so a full stop
    // after "speech-dispatcher-espeak-ng" stays with the name.
    static const QRegularExpression hyphenated(QStringLiteral("[^\\s()]+-[^\\s()]+"));
    QString rich;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& name : hyphenated.globalMatch(hint)) {
        // The text before, inside and after a match is escaped piece by piece; escaping the
        // finished string would turn the span tags into visible text.
        rich += hint.mid(done, name.capturedStart() - done).toHtmlEscaped();
        rich += QStringLiteral("<span style=\"white-space:nowrap\">%1</span>")
                    .arg(name.captured().toHtmlEscaped());
        // Marks how far the hint has been copied, so the next piece, or the tail after the loop,
        // starts right behind this name.
        done = name.capturedEnd();
    }
    return rich + hint.mid(done).toHtmlEscaped();
}
