// SPDX-License-Identifier: GPL-3.0-or-later
// A player's answers in a real journal, as the trainer's repeat mode reads them.
#include "journal/JournalHistory.h"
#include "journal/Journal.h"
#include "quiz/Quiz.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Follows recorded answers from the journal through JournalHistory to the quiz that repeats missed
// exercises. The first test checks how a single record becomes a verdict, or none. The next checks
// which records a player's history visits and in what order, and the last two start a quiz on such
// a history, once with a miss in it and once over a journal that never opened. Times are fixed, so
// no result depends on the clock.
constexpr std::int64_t DayMs = std::int64_t{24} * 60 * 60 * 1000;
// A day number: multiplied by DayMs it gives the first UTC millisecond of that day.
constexpr std::int64_t Today = 20811;

// The two parts of a visited answer that the order test compares; the defaulted equality lets a
// whole list be checked at once.
struct Visited {
    std::int64_t UtcMs = 0;
    PastVerdict Verdict = PastVerdict::Wrong;
    bool operator==(const Visited&) const = default;
};

// Collects what the history hands out, in its order, and expects the reading itself to succeed. An
// empty list therefore means no answers, not a failed read.
std::vector<Visited> Read(AnswerHistory& history) {
    std::vector<Visited> visited;
    EXPECT_TRUE(history.ForEachAnswer([&](const PastAnswer& answer) {
        visited.push_back({answer.Time.UtcMs, answer.Verdict});
    }));
    return visited;
}

TEST(JournalHistory, WhatEachOutcomeTellsAboutMisses) {
    const struct {
        JournalOutcome outcome = JournalOutcome::Correct;
        int wrongBefore = 0;
        // Empty where the answer says nothing about misses: a right answer after a wrong one, or
        // one that was not understood.
        std::optional<PastVerdict> verdict;
    } cases[] = {
        {JournalOutcome::Correct, 0, PastVerdict::RightAtFirstTry},
        {JournalOutcome::Correct, 1, std::nullopt},
        {JournalOutcome::TryAgain, 0, PastVerdict::Wrong},
        {JournalOutcome::Reveal, 1, PastVerdict::Wrong},
        {JournalOutcome::NotUnderstood, 0, std::nullopt},
        {JournalOutcome::NotUnderstood, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        AnswerRecord answer = SampleAnswer(1, "Аня", 1234);
        answer.Outcome = c.outcome;
        answer.WrongBefore = c.wrongBefore;
        const std::optional<PastAnswer> past = PastAnswerOf(answer);
        // Stops here if only one side has a verdict, so the expected one can be read below
        // whenever past is set.
        ASSERT_EQ(past.has_value(), c.verdict.has_value()) << int(c.outcome) << c.wrongBefore;
        if (past) {
            EXPECT_EQ(past->Verdict, *c.verdict);
            EXPECT_EQ(past->Time.UtcMs, 1234);
            EXPECT_EQ(past->Time.OffsetSeconds, 10800);
            EXPECT_EQ(past->Language, 3);
            // The sample's own exercise must come through unchanged: 7 and 5, added.
            EXPECT_EQ(past->Asked, (Exercise{7, 5, true}));
        }
    }
}

TEST(JournalHistory, OnlyThePlayersAnswersOldestFirst) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{0, 0}, "Аня", 3});
    ASSERT_TRUE(run);
    // Written out of time order, so a history that followed the order of writing would give 300,
    // 100, 200.
    for (const std::int64_t t : {300, 100, 200}) {
        AnswerRecord answer = SampleAnswer(*run, "Аня", t);
        // One miss among right answers shows that each verdict stays with its own time.
        answer.Outcome = t == 100 ? JournalOutcome::TryAgain : JournalOutcome::Correct;
        ASSERT_TRUE(journal->RecordAnswer(answer));
        // Another player's answers at 350, 150 and 250 fall between and after these and would show
        // up in the list if the player were ignored.
        ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Боря", t + 50)));
    }
    JournalHistory anya(*journal, "Аня");
    EXPECT_EQ(Read(anya), (std::vector<Visited>{{100, PastVerdict::Wrong},
                                                {200, PastVerdict::RightAtFirstTry},
                                                {300, PastVerdict::RightAtFirstTry}}));
    // A player without answers is no error: the read succeeds and visits nothing.
    JournalHistory nobody(*journal, "Ваня");
    EXPECT_TRUE(Read(nobody).empty());
}

// Yesterday's miss, kept in the journal, is the first question of today's run for its player.
TEST(JournalHistory, YesterdaysMissComesBackToday) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{(Today - 1) * DayMs, 10800}, "Аня", 3});
    ASSERT_TRUE(run);
    // One second past UTC midnight; with the offset of 10800 seconds it is 03:00:01 for the
    // player, still the day before Today.
    AnswerRecord miss = SampleAnswer(*run, "Аня", (Today - 1) * DayMs + 1000);
    // 13 - 9 replaces the sample's 7 + 5.
    miss.Asked.FirstOperand = 13;
    miss.Asked.SecondMagnitude = 9;
    miss.Asked.Addition = false;
    miss.Outcome = JournalOutcome::TryAgain;
    ASSERT_TRUE(journal->RecordAnswer(miss));

    // Both read the same journal, but only the first has a miss in it. The second shows that a
    // repeat can start on an empty history and then asks nothing again.
    for (const char* player : {"Аня", "Боря"}) {
        Settings settings;
        Vocabulary vocabulary;
        Quiz quiz(vocabulary, settings);
        quiz.StartQuiz(3, {});
        JournalHistory history(*journal, player);
        // The clock is passed in, which pins the quiz to the day after the miss.
        ASSERT_TRUE(quiz.StartRepeat(history, [] { return Moment{Today * DayMs, 0}; }));
        quiz.NewQuestion();
        EXPECT_EQ(quiz.AskedAgain(), std::string(player) == "Аня") << player;
    }
}

TEST(JournalHistory, AJournalThatCannotBeReadLeavesTheDrawAlone) {
    const TempFolder folder;
    // A folder under the journal's name cannot be opened as a database, whatever the access.
    std::filesystem::create_directory(folder.Path() / "journal.sqlite3");
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    ASSERT_NE(journal->State(), JournalState::Ready);
    JournalHistory history(*journal, "Аня");
    Settings settings;
    Vocabulary vocabulary;
    Quiz quiz(vocabulary, settings);
    EXPECT_FALSE(quiz.StartRepeat(history, [] { return Moment{}; }));
}

} // namespace
