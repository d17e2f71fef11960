// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DayRange.h"
#include "diary/figures/DiaryData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// How the diary writes its numbers, in Russian.
// The form of a noun after the count: "1 файл", "3 файла", "12 файлов".
const char* PluralForm(std::int64_t count, const char* one, const char* few, const char* many);
QString CountText(std::int64_t count); // "19 990", thousands apart
// The pattern with %1 … %9 replaced by the values in one pass: nothing inserted is read again,
// and a placeholder the pattern lacks is no error, so a table of texts may leave values out.
QString Filled(const QString& pattern, const QStringList& values);
QDate ToDate(LocalDay day);
LocalDay FromDate(QDate date);
QString DayText(LocalDay day);                       // "пт, 25.12.2026"
QString ShortDayText(LocalDay day);                  // "25.12"
QString MomentText(const Moment& moment);            // "25.12.2026 18:03" in its own local time
QString SecondsText(std::optional<std::int64_t> ms); // "3,4 с"
QString PlayedText(std::int64_t ms);                 // "1 ч 05 мин", "12 мин", "40 с"
QString PercentText(int part, int whole);            // "81 %"
QString ExercisesText(int exercises); // "1 пример", "3 примера", "412 примеров"
// "1 запись журнала не показана: она повреждена", "5 записей …: они повреждены"; with
// exported "не выгружена", "не выгружены"
QString SkippedRowsText(std::int64_t rows, bool exported = false);
QString LanguageName(LanguageId language);
QString ExerciseText(const MissedExercise& exercise); // "13 − 9 = 4"
QString AskedText(const struct Exercise& asked);      // "13 − 9 = 4"
QString RangeText(DayRange range);                    // "За 30 дней"
QString RangeSummary(DayRange range, int exercises, int rightFirstTry);
