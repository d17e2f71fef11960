// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"
#include "journal/JournalRecords.h"

#include <string>
#include <string_view>

// The start of the answers' CSV file: the byte-order mark and the header row.
inline constexpr std::string_view AnswersCsvStart = "\xEF\xBB\xBF"
                                                    "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n";

// Appends one answer as a row of that file, with its line end.
void AppendAnswerCsvRow(std::string& out, const AnswerRecord& answer);

// Appends text as a cell of that file holds it: cleaned, guarded against formulas and quoted
// as needed, as the players' names and the typed texts are.
void AppendCsvText(std::string& out, std::string_view text);

// The local date as people write it here: 03.01.2027.
void AppendLocalDate(std::string& out, LocalDay day);

// The local time with its offset, as in 2026-12-24T18:03:11+03:00.
void AppendLocalTime(std::string& out, const Moment& moment);
