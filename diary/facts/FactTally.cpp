// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/FactStates.h"
#include "diary/figures/DayMath.h"

#include <algorithm>
#include <array>

namespace {

// Keeps a small running record for each fact and derives its state from that whenever asked. Add
// passes each fitting answer to the clock and to the askings, and only an answer that begins an
// ask changes the fact's record, in the private Count. StateOf reads the record, and the public
// Count and Map are built on StateOf, so they agree at any moment. Answers must come in order of
// time, as a record keeps only the latest day and the latest verdict.
constexpr int QuickDaysForFluent = 2;

// In the order of FactState's values, which index this table and Marks; a change to the enum must
// be made in both.
constexpr std::array<std::string_view, FactStateCount> Words{"не встречался", "учит", "ошибка",
                                                             "знает"};
constexpr std::array<std::string_view, FactStateCount> Marks{"", "·", "×", "✓"};

} // namespace

std::string_view StateWord(FactState state) {
    return Words.at(static_cast<std::size_t>(state));
}

std::string_view StateMark(FactState state) {
    return Marks.at(static_cast<std::size_t>(state));
}

int FactMap::Count(FactState state, std::optional<int> hiLevel) const {
    int count = 0;
    for (int index = 0; index < FactCount; ++index) {
        const bool counted = !hiLevel || AskedAtLimit(FactAt(index), *hiLevel);
        count += counted && Facts[static_cast<std::size_t>(index)].State == state ? 1 : 0;
    }
    return count;
}

// Widened before multiplying, so seconds become milliseconds in 64 bits: 6 gives 6000.
FactTally::FactTally(int quickSeconds, std::optional<LanguageId> language)
    : quickMs_(std::int64_t{quickSeconds} * 1000), language_(language) {}

void FactTally::Add(const AnswerRecord& answer) {
    if ((language_ && answer.Language != *language_) || !IsFact(answer.Asked)) {
        return;
    }
    // The clock and the askings see every fitting answer, also those that begin no ask, because
    // both build on what came before.
    const std::optional<std::int64_t> firstTryMs = clock_.Add(answer);
    const AskingStep step = askings_.Add(answer);
    if (step.Begins) {
        Count(facts_[static_cast<std::size_t>(FactIndex(answer.Asked))], answer, step, firstTryMs);
    }
}

void FactTally::Count(Progress& fact, const AnswerRecord& answer, const AskingStep& step,
                      std::optional<std::int64_t> firstTryMs) const {
    const std::int64_t day = LocalDayNumber(answer.Time);
    ++fact.Asks;
    fact.LastDay = day;
    fact.LastMissed = !step.RightAtOnce;
    if (firstTryMs) {
        fact.FirstTryMs.push_back(*firstTryMs);
    }
    if (!step.RightAtOnce) {
        // A miss throws away the quick days gathered so far, so a known fact needs two new ones.
        fact.QuickDays = 0;
        return;
    }
    ++fact.RightAtOnce;
    const bool quick = firstTryMs && *firstTryMs <= quickMs_;
    // At a limit of 6000 ms, 6000 is quick and 6001 is not. Quick on day 10 gives 1, again on day
    // 10 still 1, and on day 12 gives 2. A right but slow ask changes nothing here, so a known
    // fact stays known.
    if (quick && fact.QuickDays < QuickDaysForFluent &&
        (fact.QuickDays == 0 || fact.QuickDay != day)) {
        ++fact.QuickDays;
        fact.QuickDay = day;
    }
}

FactState FactTally::StateOf(int index) const {
    const Progress& fact = facts_[static_cast<std::size_t>(index)];
    if (fact.Asks == 0) {
        return FactState::NeverAsked;
    }
    // Tested before the quick days: a miss has set them to 0, and the fact would otherwise pass
    // for one being learnt.
    if (fact.LastMissed) {
        return FactState::NeedsWork;
    }
    return fact.QuickDays >= QuickDaysForFluent ? FactState::Fluent : FactState::Learning;
}

int FactTally::Count(FactState state, std::optional<int> hiLevel) const {
    int count = 0;
    for (int index = 0; index < FactCount; ++index) {
        const bool counted = !hiLevel || AskedAtLimit(FactAt(index), *hiLevel);
        count += counted && StateOf(index) == state ? 1 : 0;
    }
    return count;
}

FactMap FactTally::Map() const {
    FactMap map;
    for (int index = 0; index < FactCount; ++index) {
        const Progress& fact = facts_[static_cast<std::size_t>(index)];
        FactFigures& figures = map.Facts[static_cast<std::size_t>(index)];
        figures.State = StateOf(index);
        figures.Asks = fact.Asks;
        figures.RightAtOnce = fact.RightAtOnce;
        // LastDay is 0 until the first ask and would be turned into a real date.
        if (fact.Asks > 0) {
            figures.LastAsked = DayOfNumber(fact.LastDay);
        }
        // A copy, so the tally's own list is left as it is and Map can be called between answers.
        std::vector<std::int64_t> times = fact.FirstTryMs;
        figures.MedianFirstTryMs = Median(times);
    }
    return map;
}
