// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Exercise.h"
#include "quiz/LanguageId.h"
#include "quiz/Moment.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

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
    Exercise Asked;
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
