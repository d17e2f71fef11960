// SPDX-License-Identifier: GPL-3.0-or-later
// The facts kept between readings of a journal: after each reading, the same map and day-end
// counts as a plain reading of every answer.
#include "diary/facts/FactWatch.h"
#include "diary/facts/FactSources.h"
#include "journal/Journal.h"
#include "journal/Removal.h"
#include "tests/diary/Answers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that facts kept up to date from one reading of a journal to the next equal those worked
// out from scratch. The tests write runs of answers into a journal in a temporary folder, let a
// FactWatch read it, and compare its map and day-end counts with a plain reading of the same file.
// Between readings they add later answers, add earlier ones or remove some, and check whether the
// watch carried on or started anew. The last two tests use the watch without a journal.
constexpr LocalDay Today{2027, 1, 20};
constexpr int HiLevel = 10;
const std::string Player = "Маша";

LocalDay DaysAgo(int days) {
    return DayOfNumber(DayNumber(Today) - days);
}

AnswerRecord Ask(Moment time, JournalOutcome outcome, int first, bool addition, int second,
                 LanguageId language = 1, int wrongBefore = 0, std::int64_t thinkMs = 2000) {
    return Exercise(Answer(time, outcome, wrongBefore, thinkMs), language, first, addition, second);
}

// Quick and right on two days, missed, "not understood" before a verdict, another language, a
// "try again" then right, and a fact above the limit.
std::vector<AnswerRecord> Played(int daysAgo) {
    // Eight answers, so the tests expect multiples of 8. The 9000 ms of "not understood" adds to
    // the 2000 ms of the right answer after it, which makes a first try of 11000 ms for 5 + 2. The
    // last answer depends on the day: 8 - 8 is right on an even daysAgo and revealed on an odd
    // one, so its state changes from run to run.
    const LocalDay day = DaysAgo(daysAgo);
    return {
        Ask(At(day, 9, 0), JournalOutcome::Correct, 4, true, 4),
        Ask(At(day, 9, 1), JournalOutcome::TryAgain, 7, false, 3),
        Ask(At(day, 9, 2), JournalOutcome::Correct, 7, false, 3, 1, 1),
        Ask(At(day, 9, 3), JournalOutcome::NotUnderstood, 5, true, 2, 1, 0, 9000),
        Ask(At(day, 9, 4), JournalOutcome::Correct, 5, true, 2),
        Ask(At(day, 9, 5), JournalOutcome::Correct, 6, true, 1, 2),
        Ask(At(day, 9, 6), JournalOutcome::Correct, 9, true, 9),
        Ask(At(day, 9, 7), daysAgo % 2 == 0 ? JournalOutcome::Correct : JournalOutcome::Reveal, 8,
            false, 8),
    };
}

class FactWatchTest : public ::testing::Test {
protected:
    void Record(std::vector<AnswerRecord> answers, const std::string& player = Player) const {
        // Writes the answers as one run of their own. The list must not be empty, since the run
        // takes its start from the first answer and its end from the last.
        const auto journal = Journal::Open(path_, JournalAccess::Record);
        const std::optional<std::int64_t> run =
            journal->StartRun({answers.front().Time, player, answers.front().Language});
        ASSERT_TRUE(run);
        for (AnswerRecord& answer : answers) {
            // The journal hands out the run's number, so the answers can be given it only after
            // StartRun.
            answer.Run = *run;
            answer.Player = player;
        }
        ASSERT_TRUE(journal->RecordAnswers(answers));
        ASSERT_TRUE(journal->EndRun(*run, answers.back().Time));
    }

    // What a plain reading of every answer up to the map's day works out, against the watch
    // read once more.
    void ReadAndCompare(FactWatch& watch, const FactOptions& options) const {
        // Opens the journal afresh on each call, so the watch must carry its state over from one
        // opening to the next. The options must have Through set, as it is read below without a
        // check.
        const auto journal = Journal::Open(path_, JournalAccess::Read);
        ASSERT_TRUE(watch.Read(*journal));
        const PlayerAnswers all = AnswersOf(*journal, AnswerFilter{Player});
        // Drops the answers after the map's day before they reach the plain counts.
        const PlayerAnswers upToTheDay = [&all, &options](const AnswerVisit& visit) {
            return all([&](const AnswerRecord& answer) {
                if (LocalDayOf(answer.Time) <= *options.Through) {
                    visit(answer);
                }
            });
        };
        const std::optional<FactMap> map = MapFacts(all, options);
        ASSERT_TRUE(map);
        EXPECT_EQ(watch.Map(), *map);
        std::vector<LocalDay> days;
        // Fifteen days, from before the first answer in these tests to two days after the map's
        // day. At the far end the counts must stay what they were when the map's day ended.
        for (int ago = 12; ago >= -2; --ago) {
            days.push_back(DaysAgo(ago));
        }
        const std::optional<std::vector<int>> counts = FluentAtDayEnds(upToTheDay, days, options);
        const std::optional<std::vector<int>> atLimit =
            FluentAtDayEnds(upToTheDay, days, options, HiLevel);
        ASSERT_TRUE(counts && atLimit);
        for (std::size_t i = 0; i < days.size(); ++i) {
            EXPECT_EQ(watch.FluentAtEnd(days[i]).All, counts->at(i)) << "day " << i;
            EXPECT_EQ(watch.FluentAtEnd(days[i]).AtLimit, atLimit->at(i)) << "day " << i;
        }
    }

    // Declared before path_, whose initial value is taken from it: members are initialised in the
    // order of declaration.
    TempFolder folder_;
    std::string path_ = folder_.File("journal.sqlite3");
};

TEST_F(FactWatchTest, TakesOnlyTheAnswersRecordedSinceAndAgreesWithAPlainReading) {
    // Runs the whole story for all languages pooled, then for language 1 and for language 2, each
    // time in a journal of its own.
    for (const std::optional<LanguageId> language : {std::optional<LanguageId>(), {1}, {2}}) {
        SCOPED_TRACE(language.value_or(0));
        const TempFolder folder;
        path_ = folder.File("journal.sqlite3");
        Record(Played(10));
        Record(Played(9));
        Record({Ask(At(DaysAgo(9), 9, 30), JournalOutcome::Correct, 2, true, 2)}, "Петя");
        const FactOptions options{DefaultQuickSeconds, language, Today};
        FactWatch watch(Player, options, HiLevel);
        ReadAndCompare(watch, options);
        EXPECT_TRUE(watch.ReadAnew());
        // Two runs of eight. The number is the same for each choice of language, so it counts
        // answers the language leaves out of the map too; the other player's answer is not in it.
        EXPECT_EQ(watch.AnswersLastRead(), 16);
        EXPECT_EQ(watch.FirstDay(), DaysAgo(10));

        ReadAndCompare(watch, options);
        EXPECT_FALSE(watch.ReadAnew());
        EXPECT_EQ(watch.AnswersLastRead(), 0);

        Record(Played(3));
        Record(Played(1));
        ReadAndCompare(watch, options);
        EXPECT_FALSE(watch.ReadAnew());
        EXPECT_EQ(watch.AnswersLastRead(), 16);

        // After the end of the map's day: passed over.
        Record(Played(0));
        // Tomorrow's run lies past the map's day, while the one before it falls on that day and
        // still counts. The watch must pass over the later answers without starting anew.
        Record(Played(-1));
        ReadAndCompare(watch, options);
        EXPECT_FALSE(watch.ReadAnew());
    }
}

TEST_F(FactWatchTest, ReadsAnewWhatDoesNotFollowOn) {
    const FactOptions options{DefaultQuickSeconds, std::nullopt, Today};
    Record(Played(8));
    Record(Played(5));
    FactWatch watch(Player, options, HiLevel);
    ReadAndCompare(watch, options);

    // A clock set back: recorded last, earlier in time than what was read.
    Record(Played(6));
    ReadAndCompare(watch, options);
    EXPECT_TRUE(watch.ReadAnew());
    // All three runs are read again, 3 * 8 = 24, and not just the eight that were added.
    EXPECT_EQ(watch.AnswersLastRead(), 24);

    // The same file read by a new watch: its order is not the order of time.
    FactWatch fresh(Player, options, HiLevel);
    ReadAndCompare(fresh, options);

    // The oldest answers removed, then the player's all.
    Removal old;
    // Midnight seven days ago lies between the run of day 8 and those of days 6 and 5, so eight
    // answers go and sixteen stay.
    old.BeforeUtcMs = At(DaysAgo(7), 0, 0).UtcMs;
    ASSERT_TRUE(RemoveFromJournal(path_, old, 1000).Done);
    ReadAndCompare(watch, options);
    EXPECT_TRUE(watch.ReadAnew());
    EXPECT_EQ(watch.AnswersLastRead(), 16);
    Removal all;
    all.Player = Player;
    ASSERT_TRUE(RemoveFromJournal(path_, all, 1000).Done);
    ReadAndCompare(watch, options);
    EXPECT_EQ(watch.AnswersLastRead(), 0);
    EXPECT_TRUE(watch.Map().Empty());

    // Played again under the same name.
    Record(Played(2));
    ReadAndCompare(watch, options);
    EXPECT_TRUE(watch.ReadAnew());
    EXPECT_EQ(watch.AnswersLastRead(), 8);
}

TEST_F(FactWatchTest, TakesAnswersInOrderOfTimeOnly) {
    const FactOptions options{DefaultQuickSeconds, std::nullopt, Today};
    FactWatch watch(Player, options, HiLevel);
    AnswerRecord later = Ask(At(DaysAgo(2), 9, 0), JournalOutcome::Correct, 4, true, 4);
    // The answers come from no journal here, so their ids are set by hand.
    later.Id = 5;
    AnswerRecord earlier = later;
    earlier.Id = 6;
    // A higher id but a time one millisecond earlier: following on by id is not enough. Both
    // refused answers must leave the map as it was, hence the single ask at the end.
    earlier.Time.UtcMs -= 1;
    EXPECT_TRUE(watch.Add(later));
    EXPECT_FALSE(watch.Add(earlier));
    EXPECT_FALSE(watch.Add(later));
    EXPECT_EQ(watch.Map().Facts[static_cast<std::size_t>(FactIndex({4, 4, true}))].Asks, 1);
}

TEST(FactWatch, FitsItsPlayerAndOptionsOnly) {
    const FactOptions options{6, std::optional<LanguageId>(1), Today};
    const FactWatch watch(Player, options, HiLevel);
    EXPECT_TRUE(watch.Fits(Player, options, HiLevel));
    EXPECT_FALSE(watch.Fits("Петя", options, HiLevel));
    EXPECT_FALSE(watch.Fits(Player, options, HiLevel + 1));
    // Each of the three differs from the watch's options in one field, so a field left out of the
    // comparison would show.
    for (const FactOptions& other :
         {FactOptions{5, options.Language, Today}, FactOptions{6, std::nullopt, Today},
          FactOptions{6, options.Language, DaysAgo(1)}}) {
        EXPECT_FALSE(watch.Fits(Player, other, HiLevel));
    }
}

} // namespace
