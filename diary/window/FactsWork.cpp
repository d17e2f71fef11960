// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactsWork.h"

#include "diary/facts/FactSources.h"
#include "diary/reading/DiaryJournal.h"

#include <limits>

namespace {

// The thread may wait for a trainer's write longer than the window's thread would.
constexpr int BusyTimeoutMs = 1000;
constexpr std::int64_t WeekDays = 7;

// One reading of the player's answers: the map at its end, and the counts taken as the answers
// pass the end of each day they are for.
class FactsPass {
public:
    explicit FactsPass(const FactsAsk& ask)
        : ask_(ask), tally_(ask.QuickSeconds, ask.Language),
          first_(FirstDayOf(ask.Range, ask.Today)), today_(DayNumber(ask.Today)) {}

    void Add(const AnswerRecord& answer) {
        const std::int64_t day = LocalDayNumber(answer.Time);
        if (!endsKnown_) { // the whole time's weeks start at the first answer
            Ends(DayOfNumber(day));
        }
        if (day <= today_) {
            CountBefore(day);
            tally_.Add(answer);
        }
    }

    FactsShown Finish() {
        if (!endsKnown_) {
            Ends(ask_.Today);
        }
        CountBefore(std::numeric_limits<std::int64_t>::max());
        shown_.Read = true;
        shown_.Map = tally_.Map();
        shown_.KnownWeekAgo = knownWeekAgo_.value_or(0);
        return shown_;
    }

private:
    void Ends(LocalDay firstAnswer) {
        ends_ = WeekEnds(first_.value_or(firstAnswer), ask_.Today);
        endsKnown_ = true;
    }
    void CountBefore(std::int64_t day) {
        std::vector<KnownWeek>& weeks = shown_.Weeks;
        while (weeks.size() < ends_.size() && DayNumber(ends_[weeks.size()]) < day) {
            weeks.push_back({ends_[weeks.size()], tally_.Count(FactState::Fluent)});
        }
        if (!knownWeekAgo_ && today_ - WeekDays < day) {
            knownWeekAgo_ = tally_.Count(FactState::Fluent, ask_.HiLevel);
        }
    }

    const FactsAsk& ask_;
    FactTally tally_;
    std::optional<LocalDay> first_;
    std::int64_t today_;
    std::vector<LocalDay> ends_;
    bool endsKnown_ = false;
    std::optional<int> knownWeekAgo_;
    FactsShown shown_;
};

} // namespace

std::vector<LocalDay> WeekEnds(LocalDay first, LocalDay today) {
    std::vector<LocalDay> ends;
    const std::int64_t last = DayNumber(today);
    // 1970-01-01 was a Thursday: day 3 was a Sunday.
    std::int64_t day = DayNumber(first);
    day += ((3 - day) % WeekDays + WeekDays) % WeekDays;
    for (; day < last; day += WeekDays) {
        ends.push_back(DayOfNumber(day));
    }
    ends.push_back(today);
    return ends;
}

FactsShown WorkOutFacts(const FactsAsk& ask, const std::stop_token& stop) {
    DiaryJournal source(ask.Path, ask.Access, BusyTimeoutMs);
    if (!source.EnsureWaiting() || stop.stop_requested()) {
        // Before the trainer's first answer there is no journal, and nothing known yet.
        return source.State() == JournalState::Missing ? FactsPass(ask).Finish() : FactsShown{};
    }
    AnswerFilter filter;
    filter.Player = ask.Player;
    FactsPass pass(ask);
    const bool read = AnswersOf(*source.Ready(),
                                filter)([&pass](const AnswerRecord& answer) { pass.Add(answer); });
    return read && !stop.stop_requested() ? pass.Finish() : FactsShown{};
}
