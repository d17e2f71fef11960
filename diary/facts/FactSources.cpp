// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/FactSources.h"

#include "journal/Journal.h"

// Turns a list, a journal or a class's player into one kind of function that hands each answer to
// a visitor. Nothing is read until that function is called, and calling it again reads the source
// again. The list and the class are always read to the end and report true, while the journal
// passes on its own result.
PlayerAnswers AnswersOf(const std::vector<AnswerRecord>& answers) {
    return [&answers](const AnswerVisit& visit) {
        for (const AnswerRecord& answer : answers) {
            visit(answer);
        }
        return true;
    };
}

PlayerAnswers AnswersOf(Journal& journal, const AnswerFilter& filter) {
    // The filter is copied, so only the journal has to outlive the function.
    return [&journal, filter](const AnswerVisit& visit) {
        return journal.ForEachAnswer(filter, visit);
    };
}

PlayerAnswers AnswersOf(const ClassData& data, std::size_t player) {
    return [&data, player](const AnswerVisit& visit) {
        // One record, refilled: the map needs none of its strings.
        AnswerRecord record;
        // A player index outside the class throws here, when the answers are read.
        for (const ClassAnswer& answer : data.PlayerAnswers.at(player)) {
            record.Run = answer.Run;
            record.Time = {answer.UtcMs, answer.OffsetSeconds};
            record.Language = answer.Language;
            record.Asked = {answer.FirstOperand, answer.SecondMagnitude, answer.Addition};
            record.ThinkMs = answer.ThinkMs;
            record.Outcome = answer.Outcome;
            record.WrongBefore = answer.WrongBefore;
            visit(record);
        }
        return true;
    };
}
