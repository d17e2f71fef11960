// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JournalFixture.h"

#include <string_view>

// Two players on 24 and 25 December 2026, one in Moscow and one in New York, a name with a
// separator, quotes and a line break.
inline constexpr std::string_view Anya = "Аня; \"Зайка\"\nвторая";
inline constexpr std::string_view Boris = "Boris";

void RecordSmallJournal(const JournalFixture& journal);

// The whole CSV file of it, and of Boris alone.
inline constexpr std::string_view SmallJournalCsv =
    "\xEF\xBB\xBF"
    "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n"
    "2026-12-24T18:03:11+03:00;\"Аня; \"\"Зайка\"\"\nвторая\";Немецкий;7 - 3;4;Правильно;3,4\r\n"
    "2026-12-24T18:03:20+03:00;\"Аня; \"\"Зайка\"\"\nвторая\";Немецкий;13 - 9;5;Попробуй еще "
    "раз;4,0\r\n"
    "2026-12-24T18:03:25+03:00;\"Аня; \"\"Зайка\"\"\nвторая\";Немецкий;13 - 9;3;НЕправильно;3,0\r\n"
    "2026-12-24T10:15:00-05:00;Boris;Английский;2 + 5;abc;Не понял;1,0\r\n"
    "2026-12-24T10:15:03-05:00;Boris;Английский;2 + 5;7;Правильно;2,4\r\n"
    "2026-12-25T00:00:05+03:00;\"Аня; \"\"Зайка\"\"\nвторая\";Русский;19 - 19;0;Правильно;12,3\r\n";

inline constexpr std::string_view SmallJournalBorisCsv =
    "\xEF\xBB\xBF"
    "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n"
    "2026-12-24T10:15:00-05:00;Boris;Английский;2 + 5;abc;Не понял;1,0\r\n"
    "2026-12-24T10:15:03-05:00;Boris;Английский;2 + 5;7;Правильно;2,4\r\n";
