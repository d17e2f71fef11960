// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/RepeatRule.h"

#include <algorithm>
#include <tuple>

namespace {

// Keeps one State for each missed exercise in each language and picks the one to ask again.
// Answers enter through Add: a miss writes a fresh State, and a right answer at the first try
// advances an existing one. Due walks the entries of one language, WaitingSince turns each into a
// rank or nothing, and the smallest rank wins. Answers have to arrive oldest first, because a miss
// replaces whatever was stored.
constexpr int RightDaysToRetire = 2;
constexpr std::int64_t Week = 7;

// The first return day after the given one: the 1st, 3rd and 7th day after the miss, then
// every 7 days.
std::int64_t ReturnDayAfter(std::int64_t missDay, std::int64_t day) {
    const std::int64_t since = day - missDay;
    if (since < 1) {
        return missDay + 1;
    }
    if (since < 3) {
        return missDay + 3;
    }
    // Whole weeks are rounded down and one is added: 3 to 6 days after the miss give day 7, and 7
    // to 13 give day 14.
    return missDay + Week * (since / Week + 1);
}

} // namespace

// Earlier due days first; on one day the days rule comes before a miss of this run (it has
// waited since midnight); then the older miss.
struct RepeatRule::Waiting {
    std::int64_t Day = 0;
    bool InRun = false;
    std::int64_t MissUtcMs = 0;
    Exercise Asked;
    bool operator<(const Waiting& other) const {
        return std::tie(Day, InRun, MissUtcMs, Asked) <
               std::tie(other.Day, other.InRun, other.MissUtcMs, other.Asked);
    }
};

void RepeatRule::AddPast(const PastAnswer& answer) {
    Add(answer, std::nullopt);
}

void RepeatRule::AddInRun(const PastAnswer& answer, std::int64_t question) {
    Add(answer, question);
}

void RepeatRule::Add(const PastAnswer& answer, std::optional<std::int64_t> question) {
    if (!CanBeAsked(answer.Asked.FirstOperand, answer.Asked.SecondMagnitude,
                    answer.Asked.Addition)) {
        return;
    }
    const Key key{answer.Language, answer.Asked};
    const std::int64_t day = LocalDayNumber(answer.Time);
    if (answer.Verdict == PastVerdict::Wrong) {
        // Clears the right days of an earlier miss. Answers of earlier runs carry no question
        // number, so only the days rule can bring them back.
        states_[key] = State{day, answer.Time.UtcMs, day, 0, 0, question};
        return;
    }
    const auto found = states_.find(key);
    if (found == states_.end()) {
        return; // never missed
    }
    State& state = found->second;
    state.MissQuestion.reset();
    // A change of local offset can put a later answer on an earlier day; the maximum keeps the day
    // from going back.
    state.LastAskedDay = std::max(state.LastAskedDay, day);
    // Right answers on the day of the miss do not count, and several on one day count once: missed
    // on day 10, right on 11, 11 and 13 makes two. RightDays is tested because LastRightDay means
    // nothing while it is 0.
    if (day > state.MissDay && (state.RightDays == 0 || day != state.LastRightDay)) {
        ++state.RightDays;
        state.LastRightDay = day;
    }
}

std::optional<std::int64_t> RepeatRule::DueFromDay(const State& state) {
    // A retired entry stays in the map; a new miss resets RightDays and makes it return.
    if (state.RightDays >= RightDaysToRetire) {
        return std::nullopt;
    }
    return ReturnDayAfter(state.MissDay, state.LastAskedDay);
}

std::optional<std::int64_t> RepeatRule::DueFromDay(LanguageId language,
                                                   const Exercise& exercise) const {
    const auto found = states_.find(Key{language, exercise});
    if (found == states_.end()) {
        return std::nullopt;
    }
    return DueFromDay(found->second);
}

std::optional<RepeatRule::Waiting> RepeatRule::WaitingSince(const Key& key, const State& state,
                                                            std::int64_t today,
                                                            std::int64_t question) {
    const std::optional<std::int64_t> dueDay = DueFromDay(state);
    if (dueDay && *dueDay <= today) {
        return Waiting{*dueDay, false, state.MissUtcMs, key.Asked};
    }
    // Missed at question 5, it waits through 6 and 7 and is due at 8, where the difference is 3.
    if (state.MissQuestion && question - *state.MissQuestion > OthersBetween) {
        return Waiting{today, true, state.MissUtcMs, key.Asked};
    }
    return std::nullopt;
}

std::optional<Exercise> RepeatRule::Due(LanguageId language, int hiLevel, std::int64_t today,
                                        std::int64_t question) const {
    std::optional<Waiting> longest;
    // Keys sort by language first, and the default exercise sorts before all others because Add
    // admits no negative operand, so this starts at the first entry of the language.
    for (auto it = states_.lower_bound(Key{language, {}});
         it != states_.end() && it->first.Language == language; ++it) {
        // Only passed over: the entry can still come up under a higher limit.
        if (it->first.Asked.Result() > hiLevel) {
            continue;
        }
        const std::optional<Waiting> waiting = WaitingSince(it->first, it->second, today, question);
        if (waiting && (!longest || *waiting < *longest)) {
            longest = waiting;
        }
    }
    if (!longest) {
        return std::nullopt;
    }
    return longest->Asked;
}
