// SPDX-License-Identifier: GPL-3.0-or-later
// The state of a fact and its figures, worked out from hand-made answers.
#include "diary/facts/FactStates.h"
#include "diary/facts/FactSources.h"
#include "tests/diary/Answers.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Outcome = JournalOutcome;
// Five days in a row. A fact becomes known through quick right answers on two different local
// days, so the cases are told apart mainly by which of these days their answers fall on.
constexpr LocalDay D1{2027, 1, 1};
constexpr LocalDay D2{2027, 1, 2};
constexpr LocalDay D3{2027, 1, 3};
constexpr LocalDay D4{2027, 1, 4};
constexpr LocalDay D5{2027, 1, 5};
// The word struct is needed because the test helpers also have a function called Exercise, which
// hides the type of the same name.
constexpr struct Exercise SevenPlusFive { 7, 5, true };
constexpr LanguageId German = 1;
constexpr LanguageId Russian = 3;

// A child's answers as the trainer writes them, a minute apart, each day in a run of its own.
class Plays {
public:
    // One answer to 7 + 5.
    Plays& Enter(LocalDay day, Outcome outcome, std::int64_t thinkMs, int wrongBefore = 0,
                 LanguageId language = German) {
        // Counts the answers of each day. A day not seen yet starts at 0, so its answers fall at
        // 10:00, 10:01 and so on. The days themselves are not sorted: a case must add them in
        // order of time.
        int& minute = minutes_[DayNumber(day)];
        AnswerRecord answer =
            Exercise(Answer(At(day, 10, minute++), outcome, wrongBefore, thinkMs), language,
                     SevenPlusFive.FirstOperand, true, SevenPlusFive.SecondMagnitude);
        // Answers of one day share a run, so two asks of 7 + 5 can stand in the same run and the
        // run alone does not separate them.
        answer.Run = DayNumber(day);
        answers_.push_back(std::move(answer));
        // Returning itself lets a case chain its answers on a temporary within one expression.
        return *this;
    }
    Plays& Right(LocalDay day, std::int64_t thinkMs, LanguageId language = German) {
        return Enter(day, Outcome::Correct, thinkMs, 0, language);
    }
    // "Try again", then right.
    Plays& Missed(LocalDay day, LanguageId language = German) {
        // The second Enter carries one wrong answer before it and so belongs to the same ask. The
        // pair counts as one ask, not right at once, with 2000 ms as its first try; the later 1000
        // ms does not enter the median.
        return Enter(day, Outcome::TryAgain, 2000, 0, language)
            .Enter(day, Outcome::Correct, 1000, 1, language);
    }
    Plays& Revealed(LocalDay day) {
        // Like Missed, but the ask ends with the answer shown. It is again one ask with a first
        // try of 2000 ms.
        return Enter(day, Outcome::TryAgain, 2000).Enter(day, Outcome::Reveal, 1000, 1);
    }
    // Returns a copy, so the answers outlive the temporary they were built on.
    std::vector<AnswerRecord> Answers() const { return answers_; }

private:
    std::vector<AnswerRecord> answers_;
    std::map<std::int64_t, int> minutes_;
};

// The defaults describe a fact that was never asked: with no ask there is no last day and no
// median, which is why those two are optional and not zero.
struct Expected {
    FactState State = FactState::NeverAsked;
    int Asks = 0;
    int RightAtOnce = 0;
    std::optional<LocalDay> LastAsked;
    std::optional<std::int64_t> MedianMs;
};

struct Case {
    const char* Name;
    std::vector<AnswerRecord> Answers;
    FactOptions Options;
    Expected Fact;
};

// Changes the quick limit alone, so a case using it still pools the languages and sets no last
// day.
FactOptions Quick(int seconds) {
    FactOptions options;
    options.QuickSeconds = seconds;
    return options;
}
FactOptions In(LanguageId language) {
    FactOptions options;
    options.Language = language;
    return options;
}
// The day given is included: answers on it still count, and those of the next day do not.
FactOptions Through(LocalDay day) {
    FactOptions options;
    options.Through = day;
    return options;
}

constexpr auto Fluent = FactState::Fluent;
constexpr auto Learning = FactState::Learning;
constexpr auto NeedsWork = FactState::NeedsWork;
constexpr auto NeverAsked = FactState::NeverAsked;

// The first try's time is the thinking up to the first judged Enter, "not understood" included:
// 4000 + 3000 = 7000 ms is past the default limit of 6000, while 1000 + 3000 = 4000 is within it.
// The median of two tries is their mean, cut to whole milliseconds, so 6000 and 6001 give 6000.
// Quick days need not be neighbours, and a slow right answer does not undo them.
std::vector<Case> Cases() {
    // A miss starts the count of quick days anew: with D1 and D2 quick and D3 missed, a quick D4
    // gives learning and a quick D5 makes the fact known again. The options decide which answers
    // are seen at all, so a miss in Russian leaves a map for German unchanged, and a miss on D3 is
    // absent from a map through D2.
    return {
        {"never asked", {}, {}, {NeverAsked, 0, 0, {}, {}}},
        {"one quick right answer",
         Plays().Right(D1, 2000).Answers(),
         {},
         {Learning, 1, 1, D1, 2000}},
        {"two quick right answers on one day",
         Plays().Right(D1, 2000).Right(D1, 3000).Answers(),
         {},
         {Learning, 2, 2, D1, 2500}},
        {"quick on two days",
         Plays().Right(D1, 2000).Right(D2, 3000).Answers(),
         {},
         {Fluent, 2, 2, D2, 2500}},
        {"quick on two days across local midnight",
         [] {
             // Both answers are built on D1 and so share its run; then their times are moved to
             // twenty minutes apart on either side of midnight. The fact must still come out as
             // known, which shows that the local day of the time decides and not the run.
             std::vector<AnswerRecord> answers = Plays().Right(D1, 2000).Right(D1, 2000).Answers();
             answers[0].Time = At(D1, 23, 50);
             answers[1].Time = At(D2, 0, 10);
             return answers;
         }(),
         {},
         {Fluent, 2, 2, D2, 2000}},
        {"one quick day and one slow day",
         Plays().Right(D1, 2000).Right(D2, 9000).Answers(),
         {},
         {Learning, 2, 2, D2, 5500}},
        {"a slow right answer between quick ones",
         Plays().Right(D1, 2000).Right(D2, 9000).Right(D3, 2000).Answers(),
         {},
         {Fluent, 3, 3, D3, 2000}},
        {"a slow right answer after knowing",
         Plays().Right(D1, 2000).Right(D2, 2000).Right(D3, 9000).Answers(),
         {},
         {Fluent, 3, 3, D3, 2000}},
        {"right after a try again is a miss",
         Plays().Missed(D1).Answers(),
         {},
         {NeedsWork, 1, 0, D1, 2000}},
        {"a revealed answer is a miss",
         Plays().Revealed(D1).Answers(),
         {},
         {NeedsWork, 1, 0, D1, 2000}},
        {"a miss after knowing",
         Plays().Right(D1, 2000).Right(D2, 2000).Missed(D3).Answers(),
         {},
         {NeedsWork, 3, 2, D3, 2000}},
        {"a miss after knowing, then one quick day",
         Plays().Right(D1, 2000).Right(D2, 2000).Missed(D3).Right(D4, 2000).Answers(),
         {},
         {Learning, 4, 3, D4, 2000}},
        {"a miss after knowing, then two quick days again",
         Plays()
             .Right(D1, 2000)
             .Right(D2, 2000)
             .Missed(D3)
             .Right(D4, 2000)
             .Right(D5, 2000)
             .Answers(),
         {},
         {Fluent, 5, 4, D5, 2000}},
        {"a quick day is counted from the miss on, on the miss's own day too",
         Plays().Missed(D1).Right(D1, 2000).Right(D2, 2000).Answers(),
         {},
         {Fluent, 3, 2, D2, 2000}},
        {"not understood counts into the first-try time",
         Plays()
             .Enter(D1, Outcome::NotUnderstood, 4000)
             .Right(D1, 3000)
             .Enter(D2, Outcome::NotUnderstood, 4000)
             .Right(D2, 3000)
             .Answers(),
         {},
         {Learning, 2, 2, D2, 7000}},
        {"not understood before a quick enough first try",
         Plays()
             .Enter(D1, Outcome::NotUnderstood, 1000)
             .Right(D1, 3000)
             .Enter(D2, Outcome::NotUnderstood, 1000)
             .Right(D2, 3000)
             .Answers(),
         {},
         {Fluent, 2, 2, D2, 4000}},
        {"not understood after a try again is no first try",
         Plays()
             .Enter(D1, Outcome::TryAgain, 2000)
             .Enter(D1, Outcome::NotUnderstood, 30000, 1)
             .Enter(D1, Outcome::Correct, 1000, 1)
             .Answers(),
         {},
         {NeedsWork, 1, 0, D1, 2000}},
        {"an ask with no judged Enter is no ask",
         Plays().Enter(D1, Outcome::NotUnderstood, 2000).Answers(),
         {},
         {NeverAsked, 0, 0, {}, {}}},
        {"an ask with no judged Enter changes nothing",
         Plays().Right(D1, 2000).Right(D2, 2000).Enter(D3, Outcome::NotUnderstood, 2000).Answers(),
         {},
         {Fluent, 2, 2, D2, 2000}},
        {"the same fact twice in one run",
         Plays().Missed(D1).Right(D1, 2000).Answers(),
         {},
         {Learning, 2, 1, D1, 2000}},
        {"languages pooled",
         Plays().Right(D1, 2000, German).Right(D2, 4000, Russian).Answers(),
         {},
         {Fluent, 2, 2, D2, 3000}},
        {"one language chosen",
         Plays().Right(D1, 2000, German).Right(D2, 4000, Russian).Answers(),
         In(Russian),
         {Learning, 1, 1, D2, 4000}},
        {"a language without answers chosen",
         Plays().Right(D1, 2000, German).Right(D2, 4000, Russian).Answers(),
         In(2),
         {NeverAsked, 0, 0, {}, {}}},
        {"a miss in another language, pooled",
         Plays().Right(D1, 2000).Right(D2, 2000).Missed(D3, Russian).Answers(),
         {},
         {NeedsWork, 3, 2, D3, 2000}},
        {"a miss in another language, one chosen",
         Plays().Right(D1, 2000).Right(D2, 2000).Missed(D3, Russian).Answers(),
         In(German),
         {Fluent, 2, 2, D2, 2000}},
        {"a first try of exactly the quick limit is quick",
         Plays().Right(D1, 6000).Right(D2, 6000).Answers(),
         {},
         {Fluent, 2, 2, D2, 6000}},
        {"a millisecond over the quick limit is not",
         Plays().Right(D1, 6000).Right(D2, 6001).Answers(),
         {},
         {Learning, 2, 2, D2, 6000}},
        {"a quick limit of three seconds",
         Plays().Right(D1, 2000).Right(D2, 4000).Answers(),
         Quick(3),
         {Learning, 2, 2, D2, 3000}},
        {"a quick limit of twelve seconds",
         Plays().Right(D1, 11000).Right(D2, 12000).Answers(),
         Quick(12),
         {Fluent, 2, 2, D2, 11500}},
        {"as of the end of a day",
         Plays().Right(D1, 2000).Right(D2, 2000).Missed(D3).Answers(),
         Through(D2),
         {Fluent, 2, 2, D2, 2000}},
        {"as of a day before any answer",
         Plays().Right(D2, 2000).Answers(),
         Through(D1),
         {NeverAsked, 0, 0, {}, {}}},
    };
}

TEST(FactStates, HandMadeAnswers) {
    // The name goes into each message because all cases run in one test, and a failed EXPECT does
    // not stop the loop.
    for (const Case& c : Cases()) {
        const std::optional<FactMap> map = MapFacts(AnswersOf(c.Answers), c.Options);
        ASSERT_TRUE(map) << c.Name;
        // The reference points into the map, which lives to the end of this round of the loop.
        const FactFigures& fact = map->Of(SevenPlusFive);
        EXPECT_EQ(fact.State, c.Fact.State) << c.Name;
        EXPECT_EQ(fact.Asks, c.Fact.Asks) << c.Name;
        EXPECT_EQ(fact.RightAtOnce, c.Fact.RightAtOnce) << c.Name;
        EXPECT_EQ(fact.LastAsked, c.Fact.LastAsked) << c.Name;
        EXPECT_EQ(fact.MedianFirstTryMs, c.Fact.MedianMs) << c.Name;
        // No other fact was asked.
        EXPECT_EQ(map->Count(FactState::NeverAsked),
                  FactCount - (c.Fact.State == NeverAsked ? 0 : 1))
            << c.Name;
    }
}

TEST(FactStates, WordsAndMarks) {
    const std::pair<FactState, std::pair<const char*, const char*>> table[] = {
        {NeverAsked, {"не встречался", ""}},
        {Learning, {"учит", "·"}},
        {NeedsWork, {"ошибка", "×"}},
        {Fluent, {"знает", "✓"}},
    };
    // The words and marks are text the reader of the diary sees, so they are pinned exactly. A
    // fact never asked has a word but an empty mark.
    for (const auto& [state, text] : table) {
        EXPECT_EQ(StateWord(state), text.first);
        EXPECT_EQ(StateMark(state), text.second);
    }
}

} // namespace
