// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/FactWatch.h"

#include "journal/Journal.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Keeps a tally between readings of a journal and adds only the newer answers when it can. Read
// decides whether the journal still continues what was taken; if so ReadSince adds the rest,
// otherwise ReadAll starts afresh, first in stored order and then in order of time. Both go
// through Add, which refuses an answer out of order and notes the counts whenever a new day
// begins. FluentAtEnd looks up those notes.
std::vector<int> FactsAskedAtLimit(int hiLevel) {
    std::vector<int> facts;
    for (int index = 0; index < FactCount; ++index) {
        if (AskedAtLimit(FactAt(index), hiLevel)) {
            facts.push_back(index);
        }
    }
    return facts;
}

bool Earlier(const AnswerRecord& left, const AnswerRecord& right) {
    return std::tie(left.Time.UtcMs, left.Id) < std::tie(right.Time.UtcMs, right.Id);
}

} // namespace

FactWatch::FactWatch(std::string player, const FactOptions& options, int hiLevel)
    : player_(std::move(player)), options_(options), hiLevel_(hiLevel),
      through_(DayNumber(options.Through.value())), atLimit_(FactsAskedAtLimit(hiLevel)),
      tally_(options.QuickSeconds, options.Language) {}

bool FactWatch::Fits(const std::string& player, const FactOptions& options, int hiLevel) const {
    return player == player_ && options.QuickSeconds == options_.QuickSeconds &&
           options.Language == options_.Language && options.Through == options_.Through &&
           hiLevel == hiLevel_;
}

bool FactWatch::FollowsOn(const AnswerRecord& answer) const {
    return !any_ || std::tie(lastUtcMs_, lastId_) < std::tie(answer.Time.UtcMs, answer.Id);
}

bool FactWatch::Add(const AnswerRecord& answer) {
    if (!FollowsOn(answer)) {
        return false;
    }
    if (!any_) {
        firstDay_ = LocalDayOf(answer.Time);
    }
    // The last answer is noted before the day check, so one after the options' day still moves the
    // point from which the next reading goes on, though it never reaches the tally.
    any_ = true;
    lastUtcMs_ = answer.Time.UtcMs;
    lastId_ = answer.Id;
    const std::int64_t day = LocalDayNumber(answer.Time);
    if (day > through_) {
        return true;
    }
    // Noted before the answer is added, so the counts are those at the end of the days before it.
    // LaterDay strictly rises, even if a changed clock offset brings an earlier local day, and the
    // search in FluentAtEnd relies on that.
    if (dayEnds_.empty() || day > dayEnds_.back().LaterDay) {
        dayEnds_.push_back({day, FluentNow()});
    }
    tally_.Add(answer);
    return true;
}

FactWatch::Fluent FactWatch::FluentNow() const {
    Fluent fluent;
    for (int index = 0; index < FactCount; ++index) {
        fluent.All += tally_.StateOf(index) == FactState::Fluent ? 1 : 0;
    }
    fluent.AtLimit =
        static_cast<int>(std::count_if(atLimit_.begin(), atLimit_.end(), [this](int index) {
            return tally_.StateOf(index) == FactState::Fluent;
        }));
    return fluent;
}

FactWatch::Fluent FactWatch::FluentAtEnd(LocalDay day) const {
    // Finds the first note made on a day after the one asked for. With notes for days 10 and 12,
    // days 10 and 11 both give the note of 12, day 9 gives that of 10, and day 12 gives the counts
    // now.
    const auto later = std::upper_bound(
        dayEnds_.begin(), dayEnds_.end(), DayNumber(day),
        [](std::int64_t number, const DayEnd& end) { return number < end.LaterDay; });
    return later == dayEnds_.end() ? FluentNow() : later->Counts;
}

void FactWatch::Restart() {
    // Clears read_ and identity_ too, so after a failed full reading the next Read cannot take the
    // watch for one to be continued.
    FactWatch fresh(player_, options_, hiLevel_);
    *this = std::move(fresh);
}

bool FactWatch::Read(Journal& journal) {
    std::optional<std::string> identity = journal.Identity();
    const std::optional<std::int64_t> firstId = journal.FirstAnswerId(player_);
    // A changed identity or first answer, or a last id below the one taken, means the journal no
    // longer holds all that was tallied.
    const bool followsOn =
        read_ && identity == identity_ && firstId == firstId_ && journal.LastAnswerId() >= lastId_;
    if (followsOn && ReadSince(journal)) {
        return true;
    }
    if (!ReadAll(journal, false) && !ReadAll(journal, true)) {
        return false;
    }
    // Set only after a full reading, as Restart wiped them; a reading that followed on has just
    // found them equal.
    read_ = true;
    identity_ = std::move(identity);
    firstId_ = firstId;
    return true;
}

// The answers recorded since are few: gathered and put in order of time here.
bool FactWatch::ReadSince(Journal& journal) {
    std::vector<AnswerRecord> since;
    if (!journal.ForEachAnswerFigures(
            player_, lastId_, AnswerOrder::Stored,
            [&since](const AnswerRecord& answer) { since.push_back(answer); })) {
        return false;
    }
    std::sort(since.begin(), since.end(), Earlier);
    // After sorting, the earliest answer speaks for the rest. It is checked before anything is
    // added, so a refusal leaves the tally untouched.
    if (!since.empty() && !FollowsOn(since.front())) {
        return false; // recorded since, but earlier in time than what was taken
    }
    for (const AnswerRecord& answer : since) {
        Add(answer);
    }
    lastRead_ = static_cast<std::int64_t>(since.size());
    anew_ = false;
    return true;
}

// False when the journal could not be read, or the file's order was not the order of time: the
// watch then holds part of the answers and is started again.
bool FactWatch::ReadAll(Journal& journal, bool inTimeOrder) {
    Restart();
    bool inOrder = true;
    std::int64_t count = 0;
    const bool read = journal.ForEachAnswerFigures(
        player_, 0, inTimeOrder ? AnswerOrder::Time : AnswerOrder::Stored,
        [this, &inOrder, &count](const AnswerRecord& answer) {
            // After the first refusal Add is not called again, while count goes on for every
            // answer read.
            inOrder = inOrder && Add(answer);
            ++count;
        });
    lastRead_ = count;
    anew_ = true;
    return read && inOrder;
}
