// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/ClassSummary.h"

#include "diary/figures/DayMath.h"
#include "diary/figures/DayTally.h"
#include "journal/JournalHistory.h"
#include "quiz/RepeatRule.h"

#include <algorithm>

namespace {

// Turns a class's answers and runs, already split by player, into one child's diary or one row per
// child. ForEachAnswerIn picks a stretch of the player's answers, and Tally hands them to
// DayTally, which decides by local day what also reaches the missed exercises and the repeat rule.
// The searches and the tallies both rely on each player's answers being in order of time.
constexpr std::size_t MostMissedShown = 3;

// Visits the child's answers whose time may fall into [first, last] (all without first), in
// order of time, as records without their strings: the tallies need none.
template <typename Visit>
void ForEachAnswerIn(const ClassData& data, std::uint32_t player, std::optional<LocalDay> first,
                     LocalDay last, Visit visit) {
    const std::vector<ClassAnswer>& answers = data.PlayerAnswers[player];
    const auto begin = answers.begin();
    const auto end = answers.end();
    // Without a first day, last only stands in to build the filter; its FromUtcMs is then not
    // used.
    const AnswerFilter filter = FilterForDays(std::nullopt, first.value_or(last), last);
    const auto byTime = [](const ClassAnswer& answer, std::int64_t ms) {
        return answer.UtcMs < ms;
    };
    // The stretch includes FromUtcMs and excludes ToUtcMs. It is wider than the days by the widest
    // offset, so the visitor still has to check each local day.
    const auto from = first ? std::lower_bound(begin, end, filter.FromUtcMs, byTime) : begin;
    const auto to = std::lower_bound(from, end, filter.ToUtcMs, byTime);
    // One record serves the whole loop and is overwritten for the next answer, so a visitor must
    // copy what it keeps.
    AnswerRecord record;
    for (auto at = from; at != to; ++at) {
        record.Run = at->Run;
        record.Time = {at->UtcMs, at->OffsetSeconds};
        record.Language = at->Language;
        record.Asked = {at->FirstOperand, at->SecondMagnitude, at->Addition};
        record.ThinkMs = at->ThinkMs;
        record.Outcome = at->Outcome;
        record.WrongBefore = at->WrongBefore;
        visit(record);
    }
}

std::vector<RunRecord> RunsOf(const ClassData& data, std::uint32_t player) {
    const ClassData::Range range = data.PlayerRuns[player];
    std::vector<RunRecord> runs;
    runs.reserve(range.End - range.Begin);
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        RunRecord& run = runs.emplace_back();
        // Only the times are filled in: the played time is worked out from nothing else.
        run.Start = data.Runs[i].Start;
        run.End = data.Runs[i].End;
    }
    return runs;
}

struct Tallied {
    std::vector<DayRow> Days;
    MissedTally Missed;
    RepeatRule Repeat;
};

Tallied Tally(const ClassData& data, std::uint32_t player, std::optional<LocalDay> first,
              LocalDay last, const std::vector<RunRecord>& runs) {
    DayTally days(first, last);
    Tallied tallied;
    ForEachAnswerIn(data, player, first, last, [&](const AnswerRecord& answer) {
        // DayTally sees the answers just outside the days as well, but refuses them, and they must
        // not count as misses or repeats.
        if (days.Add(answer)) {
            tallied.Missed.Add(answer);
            if (const std::optional<PastAnswer> past = PastAnswerOf(answer)) {
                tallied.Repeat.AddPast(*past);
            }
        }
    });
    tallied.Days = days.Rows(runs);
    return tallied;
}

} // namespace

DiarySummary SummariseChild(const ClassData& data, std::uint32_t player,
                            std::optional<LocalDay> first, LocalDay last) {
    Tallied tallied = Tally(data, player, first, last, RunsOf(data, player));
    DiarySummary summary{std::move(tallied.Days), tallied.Missed.Ranked()};
    // Each exercise listed went wrong within the range, which ends today: every answer since
    // its last miss lies in the range too.
    for (MissedExercise& exercise : summary.Missed) {
        if (const auto day = tallied.Repeat.DueFromDay(exercise.Language, exercise.Asked)) {
            // An overdue exercise shows the last day: due on day 97 with last on day 100, it
            // becomes day 100.
            exercise.DueAgain = std::max(DayOfNumber(*day), last);
        }
    }
    return summary;
}

std::vector<ChildRow> SummariseClass(const ClassData& data, std::optional<LocalDay> first,
                                     LocalDay last) {
    std::vector<ChildRow> rows;
    rows.reserve(data.Players.size());
    for (std::uint32_t player = 0; player < data.Players.size(); ++player) {
        ChildRow& row = rows.emplace_back();
        row.Player = player;
        const std::vector<RunRecord> runs = RunsOf(data, player);
        if (const std::vector<ClassAnswer>& answers = data.PlayerAnswers[player];
            !answers.empty()) {
            // Taken from the end of the full list, so a child who did not play in the chosen days
            // still has a date.
            row.LastPlayed = Moment{answers.back().UtcMs, answers.back().OffsetSeconds};
        }
        const Tallied tallied = Tally(data, player, first, last, runs);
        for (const DayRow& day : tallied.Days) {
            row.Answers += day.Answers;
            row.RightFirstTry += day.RightFirstTry;
            // Without a first day the rows begin at the child's first answer, so play on days
            // before it is not in the sum.
            row.PlayedMs += day.PlayedMs;
            row.DaysPlayed += day.Answers > 0 ? 1 : 0;
        }
        // Ranked puts language before misses, so the list must be sorted anew before it is cut to
        // three. Being stable, the sort keeps Ranked's order among equals.
        std::vector<MissedExercise> missed = tallied.Missed.Ranked();
        // Most often wrong over every language the child played in.
        std::stable_sort(
            missed.begin(), missed.end(),
            [](const MissedExercise& a, const MissedExercise& b) { return a.Wrong > b.Wrong; });
        missed.resize(std::min(missed.size(), MostMissedShown));
        row.MostMissed = std::move(missed);
        if (first) {
            // With first on day 100 and last on day 106 the length is 7, so the days compared are
            // 93 to 99. No runs are passed, since only answer counts are taken from them.
            const std::int64_t length = DayNumber(last) - DayNumber(*first) + 1;
            const LocalDay before = DayOfNumber(DayNumber(*first) - 1);
            const LocalDay start = DayOfNumber(DayNumber(*first) - length);
            for (const DayRow& day : Tally(data, player, start, before, {}).Days) {
                row.PreviousAnswers += day.Answers;
                row.PreviousRightFirstTry += day.RightFirstTry;
            }
        }
    }
    return rows;
}
