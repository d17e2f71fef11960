// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class Statement;

// The times the trainer writes: from 1970-01-01 up to 2100-01-01, in UTC milliseconds.
inline constexpr std::int64_t EarliestTrainerMs = 0;
inline constexpr std::int64_t LatestTrainerMs = std::int64_t{47482} * 24 * 60 * 60 * 1000;

// Whether a row read back holds only what the trainer writes. A journal is a file that can be
// edited by hand or arrive damaged; a row outside these limits is left out, so nothing that
// reads the records has to fear an overflow or an unknown value.

// A row of the answer query (JournalReader's columns): every value present, an exercise the
// draw can ask, outcome 1..4, a language of the table, a time between 1970 and 2100, an offset
// within ±18 hours, a thinking time within a day, "try again"s before 0 or 1.
bool IsTrainerAnswerRow(const Statement& row);

// The numbers of such a row, each column read once, for readers of millions of rows.
struct AnswerRowValues {
    bool Present = false; // every number an integer, the player and the typed text there
    std::int64_t UtcMs = 0;
    std::int64_t OffsetSeconds = 0;
    std::int64_t Language = 0;
    std::int64_t FirstOperand = 0;
    std::int64_t SecondMagnitude = 0;
    std::int64_t Addition = 0;
    std::int64_t ThinkMs = 0;
    std::int64_t Outcome = 0;
    std::int64_t WrongBefore = 0;
};
AnswerRowValues AnswerValuesOf(const Statement& row);
bool IsTrainerAnswer(const AnswerRowValues& values);

// A row of the run query: its start, and its end where there is one, as above.
bool IsTrainerRunRow(const Statement& row);

// Two columns of a row that hold a time and its offset as above.
bool IsTrainerMoment(const Statement& row, int utcColumn, int offsetColumn);
