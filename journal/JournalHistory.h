// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"
#include "quiz/AnswerHistory.h"

#include <functional>
#include <optional>
#include <string>

class Journal;

// What a recorded answer tells about missed exercises: none for a right answer after a
// "try again" (its miss is recorded already) and for an answer that was not understood.
std::optional<PastAnswer> PastAnswerOf(const AnswerRecord& answer);

// One player's answers in a journal, which the trainer's repeat mode reads.
class JournalHistory : public AnswerHistory {
public:
    JournalHistory(Journal& journal, std::string player)
        : journal_(journal), player_(std::move(player)) {}

    bool ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) override;

private:
    Journal& journal_;
    std::string player_;
};
