// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallJournal.h"

#include "Answers.h"

namespace {

// Writes three runs of two players whose answers must match the expected CSV texts, so a value
// changed here has to change there too. Typed puts the exercise and the typed text into an answer,
// and Record fills in its run.
constexpr LocalDay Dec24{2026, 12, 24};
constexpr LocalDay Dec25{2026, 12, 25};
constexpr int Moscow = 180;
constexpr int NewYork = -300;

AnswerRecord Typed(AnswerRecord answer, LanguageId language, int first, bool addition, int second,
                   std::string typed) {
    answer = Exercise(std::move(answer), language, first, addition, second);
    answer.Typed = std::move(typed);
    return answer;
}

} // namespace

void RecordSmallJournal(const JournalFixture& journal) {
    using Outcome = JournalOutcome;
    Moment first = At(Dec24, 18, 3, 11, Moscow);
    // The extra 400 ms must not show: the CSV has this answer at 18:03:11.
    first.UtcMs += 400;
    // The thinking times test rounding to a tenth of a second: 3350 ms reads 3,4 and 4049 ms reads
    // 4,0.
    journal.Record(std::string(Anya), At(Dec24, 18, 0, 0, Moscow), At(Dec24, 18, 10, 0, Moscow),
                   {Typed(Answer(first, Outcome::Correct, 0, 3350), 1, 7, false, 3, "4"),
                    Typed(Answer(At(Dec24, 18, 3, 20, Moscow), Outcome::TryAgain, 0, 4049), 1, 13,
                          false, 9, "5"),
                    Typed(Answer(At(Dec24, 18, 3, 25, Moscow), Outcome::Reveal, 1, 2950), 1, 13,
                          false, 9, "3")});
    journal.Record(std::string(Boris), At(Dec24, 10, 14, 0, NewYork), At(Dec24, 10, 16, 0, NewYork),
                   {Typed(Answer(At(Dec24, 10, 15, 0, NewYork), Outcome::NotUnderstood, 0, 1000), 2,
                          2, true, 5, "abc"),
                    Typed(Answer(At(Dec24, 10, 15, 3, NewYork), Outcome::Correct, 0, 2449), 2, 2,
                          true, 5, "7")});
    // This answer falls at 21:00:05 UTC on the 24th; only its offset puts it on the 25th.
    journal.Record(std::string(Anya), At(Dec25, 0, 0, 0, Moscow), At(Dec25, 0, 5, 0, Moscow),
                   {Typed(Answer(At(Dec25, 0, 0, 5, Moscow), Outcome::Correct, 0, 12345), 3, 19,
                          false, 19, "0")});
}
