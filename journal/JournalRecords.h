// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

// A point in time as recorded: UTC, and the local offset from UTC at that moment.
struct Moment {
    std::int64_t UtcMs = 0;         // milliseconds since 1970-01-01T00:00:00Z
    std::int32_t OffsetSeconds = 0; // east of UTC: +03:00 is 10800
};

// The judged outcomes that are kept; the stop word is not an answer.
enum class JournalOutcome : std::uint8_t {
    Correct = 1,
    TryAgain = 2,
    Reveal = 3,
    NotUnderstood = 4
};

struct RunStart {
    RunStart() = default;
    // The computer is left out by tools and tests that do not care where a run was played.
    RunStart(Moment start, std::string player, LanguageId language, std::string computer = {})
        : Start(start), Player(std::move(player)), Language(language),
          Computer(std::move(computer)) {}

    Moment Start;
    std::string Player;
    LanguageId Language = 0;
    std::string Computer; // the host name
};

struct RunRecord {
    std::int64_t Id = 0;
    Moment Start;
    Moment End; // the recorded end, else the run's last answer, else its start
    std::string Player;
    std::string Computer; // empty for runs recorded before computers were
};

struct AnswerRecord {
    std::int64_t Id = 0; // filled when read
    std::int64_t Run = 0;
    Moment Time;
    std::string Player;
    LanguageId Language = 0;
    int FirstOperand = 0;    // 0..19
    int SecondMagnitude = 0; // 0..19
    bool Addition = false;
    std::string Typed;        // without spaces, as judged
    std::int64_t ThinkMs = 0; // from the question appearing, or the previous try, to Enter
    JournalOutcome Outcome = JournalOutcome::NotUnderstood;
    int WrongBefore = 0;  // "try again"s already given to this exercise: 0 or 1
    std::string Computer; // its run's; filled when read, empty for runs before computers were
};

struct AnswerFilter {
    std::optional<std::string> Player; // every player when empty
    std::int64_t FromUtcMs = std::numeric_limits<std::int64_t>::min();
    std::int64_t ToUtcMs = std::numeric_limits<std::int64_t>::max();
};
