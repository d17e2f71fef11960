// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryText.h"

#include "diary/figures/Seconds.h"
#include "quiz/Vocabulary.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <array>

namespace {

// Turns counts, days, moments, durations and exercises into the short Russian texts of the diary.
// The functions share no state, and larger texts are built from smaller ones: RangeSummary joins
// RangeText, ExercisesText and PercentText, and counted nouns get their ending from PluralForm.
// Where there is no figure, as with an unset duration or a share of nothing, the result is an
// empty string, so a caller that adds words around it must test for that first.
QLocale Russian() {
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// 1 пример, 2 примера, 5 примеров; 11 to 14 take the last form.
QString Plural(int count, const char* one, const char* few, const char* many) {
    return QStringLiteral("%1 %2").arg(QString::number(count),
                                       QString::fromUtf8(PluralForm(count, one, few, many)));
}

} // namespace

// The last two digits are looked at before the last one: 21 takes one and 22 few, but 111 and 12
// take many although they end in 1 and 2. Zero takes many as well.
const char* PluralForm(std::int64_t count, const char* one, const char* few, const char* many) {
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            return one;
        }
        if (last >= 2 && last <= 4) {
            return few;
        }
    }
    return many;
}

QString Filled(const QString& pattern, const QStringList& values) {
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Only one digit after the percent sign is read, so %1 gives index 0 and %10 is the first
        // value followed by a 0. A sign with no digit after it gives -2 and %0 gives -1, and both
        // are copied as they stand.
        const qsizetype index = i + 1 < pattern.size() && pattern[i] == QLatin1Char('%')
                                    ? pattern[i + 1].digitValue() - 1
                                    : -1;
        if (index >= 0 && index < values.size()) {
            text += values[index];
            // Skips the digit; the loop's own step passes the percent sign.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

QString CountText(std::int64_t count) {
    // Thousands apart by a space that never breaks the line, as Russian writes them.
    return Russian().toString(static_cast<qlonglong>(count));
}

QDate ToDate(LocalDay day) {
    return {day.Year, day.Month, day.Day};
}

LocalDay FromDate(QDate date) {
    return {date.year(), date.month(), date.day()};
}

QString DayText(LocalDay day) {
    // The weekday's short name comes from the Russian locale, so it does not follow the system's
    // language.
    return Russian().toString(ToDate(day), QStringLiteral("ddd, dd.MM.yyyy"));
}

QString ShortDayText(LocalDay day) {
    return ToDate(day).toString(QStringLiteral("dd.MM"));
}

QString MomentText(const Moment& moment) {
    // The offset kept with the moment is used, not this computer's time zone, so the same moment
    // reads the same on every computer.
    const QDateTime local =
        QDateTime::fromMSecsSinceEpoch(moment.UtcMs, QTimeZone(int(moment.OffsetSeconds)));
    return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString SecondsText(std::optional<std::int64_t> ms) {
    if (!ms) {
        return {};
    }
    return QString::fromStdString(TenthsOfSecondText(*ms)) + QStringLiteral(" с");
}

QString PlayedText(std::int64_t ms) {
    // Rounds to the nearest second before the unit is chosen: 59 499 ms stays 59 s, while 59 500
    // ms becomes 60 and is written as 1 minute.
    const std::int64_t seconds = (ms + 500) / 1000;
    if (seconds < 60) {
        return QStringLiteral("%1 с").arg(seconds);
    }
    // Rounded again, from whole seconds: 3569 s gives 59 minutes, 3570 s gives 60 and so moves on
    // to "1 ч 00 мин".
    const std::int64_t minutes = (seconds + 30) / 60;
    if (minutes < 60) {
        return QStringLiteral("%1 мин").arg(minutes);
    }
    return QStringLiteral("%1 ч %2 мин")
        .arg(QString::number(minutes / 60),
             QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')));
}

QString PercentText(int part, int whole) {
    if (whole <= 0) {
        return {};
    }
    // Rounds halves up without floating point: 1 of 8 is (200 + 8) / 16 = 13. So 199 of 200
    // already shows 100. The LL constants widen the product before it can overflow an int.
    const long long percent = (200LL * part + whole) / (2LL * whole);
    return QStringLiteral("%1 %").arg(percent);
}

QString ExercisesText(int exercises) {
    return Plural(exercises, "пример", "примера", "примеров");
}

QString SkippedRowsText(std::int64_t rows, bool exported) {
    const char* one = exported ? "запись журнала не выгружена: она повреждена."
                               : "запись журнала не показана: она повреждена.";
    const char* few = exported ? "записи журнала не выгружены: они повреждены."
                               : "записи журнала не показаны: они повреждены.";
    const char* many = exported ? "записей журнала не выгружены: они повреждены."
                                : "записей журнала не показаны: они повреждены.";
    // Joined here and not through Plural, whose count is an int while rows has 64 bits.
    return QStringLiteral("%1 %2").arg(QString::number(rows),
                                       QString::fromUtf8(PluralForm(rows, one, few, many)));
}

QString LanguageName(LanguageId language) {
    const LanguageTable* table = FindLanguage(language);
    // The name's length is passed along, so its bytes need no terminating zero.
    return table ? QString::fromUtf8(table->Name.data(), static_cast<qsizetype>(table->Name.size()))
                 : QString();
}

QString ExerciseText(const MissedExercise& exercise) {
    return AskedText(exercise.Asked);
}

QString AskedText(const Exercise& asked) {
    // The second operand is a magnitude without a sign, so the sign comes from Addition alone;
    // U+2212 is the true minus, not a hyphen.
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(QString::number(asked.FirstOperand),
             asked.Addition ? QStringLiteral("+") : QStringLiteral("\u2212"),
             QString::number(asked.SecondMagnitude), QString::number(asked.Result()));
}

QString RangeText(DayRange range) {
    // No number of days means the range has no limit.
    const auto days = DaysIn(range);
    return days ? QStringLiteral("За %1 дней").arg(*days) : QStringLiteral("За всё время");
}

QString RangeSummary(DayRange range, int exercises, int rightFirstTry) {
    QString summary = RangeText(range) + QStringLiteral(": ") + ExercisesText(exercises);
    // With no exercises PercentText would be empty and leave a comma before bare words, so the
    // share is left out.
    if (exercises > 0) {
        summary += QStringLiteral(", ") + PercentText(rightFirstTry, exercises) +
                   QStringLiteral(" с первой попытки");
    }
    return summary;
}
