// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryText.h"

#include "diary/Seconds.h"
#include "quiz/Vocabulary.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <array>

namespace {

// Turns the diary's values into the Russian texts its window shows: days, times, durations,
// percentages, exercises and ranges. The functions keep no state and build on one another,
// RangeSummary joining the range, the count and the share. Where there is no value to show, they
// give an empty text instead of a zero.
QLocale Russian() {
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// 1 ответ, 2 ответа, 5 ответов; 11 to 14 take the last form.
QString Plural(int count, const char* one, const char* few, const char* many) {
    const int lastTwo = count % 100;
    const int last = count % 10;
    const char* form = many;
    // 21 ends in 1 and takes the first form, while 112 ends in 12 and keeps the last.
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1) {
            form = one;
        } else if (last >= 2 && last <= 4) {
            form = few;
        }
    }
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(form));
}

} // namespace

QDate ToDate(LocalDay day) {
    return {day.Year, day.Month, day.Day};
}

LocalDay FromDate(QDate date) {
    return {date.year(), date.month(), date.day()};
}

QString DayText(LocalDay day) {
    return Russian().toString(ToDate(day), QStringLiteral("ddd, dd.MM.yyyy"));
}

QString ShortDayText(LocalDay day) {
    return ToDate(day).toString(QStringLiteral("dd.MM"));
}

QString MomentText(const Moment& moment) {
    // The offset recorded with the moment is used, not this computer's time zone, so the text
    // shows the clock as it stood then.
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
    // Rounded before the unit is chosen: 59600 ms become 60 s and are shown as 1 minute, never as
    // 60 seconds.
    const std::int64_t seconds = (ms + 500) / 1000;
    if (seconds < 60) {
        return QStringLiteral("%1 с").arg(seconds);
    }
    // Rounded half up again, from whole seconds: 89 s are 1 minute, 90 s are 2, and 3570 s reach
    // 60 minutes and move on to the hour form.
    const std::int64_t minutes = (seconds + 30) / 60;
    if (minutes < 60) {
        return QStringLiteral("%1 мин").arg(minutes);
    }
    // The minutes are padded to two digits: 65 minutes read "1 ч 05 мин".
    return QStringLiteral("%1 ч %2 мин")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString PercentText(int part, int whole) {
    if (whole <= 0) {
        return {};
    }
    // Rounds half up in whole numbers: 1 of 8 is 208 / 16 = 13. The wide type keeps 200 times the
    // part from overflowing an int.
    const long long percent = (200LL * part + whole) / (2LL * whole);
    return QStringLiteral("%1 %").arg(percent);
}

QString AnswersText(int answers) {
    return Plural(answers, "ответ", "ответа", "ответов");
}

QString LanguageName(LanguageId language) {
    const LanguageTable* table = FindLanguage(language);
    // The length is passed along, so the name need not end in a zero byte.
    return table ? QString::fromUtf8(table->Name.data(), static_cast<qsizetype>(table->Name.size()))
                 : QString();
}

QString ExerciseText(const MissedExercise& exercise) {
    const Exercise& asked = exercise.Asked;
    // Uses the true minus sign, U+2212, unlike the hyphen in the CSV rows.
    return QStringLiteral("%1 %2 %3 = %4")
        .arg(asked.FirstOperand)
        .arg(asked.Addition ? QStringLiteral("+") : QStringLiteral("\u2212"))
        .arg(asked.SecondMagnitude)
        .arg(asked.Result());
}

QString RangeText(DayRange range) {
    const auto days = DaysIn(range);
    return days ? QStringLiteral("За %1 дней").arg(*days) : QStringLiteral("За всё время");
}

QString RangeSummary(DayRange range, int answers, int rightFirstTry) {
    QString summary = RangeText(range) + QStringLiteral(": ") + AnswersText(answers);
    // With no answers PercentText is empty, and the words after it would stand without a number.
    if (answers > 0) {
        summary += QStringLiteral(", ") + PercentText(rightFirstTry, answers) +
                   QStringLiteral(" с первой попытки");
    }
    return summary;
}
