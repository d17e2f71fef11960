// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/DiaryData.h"

#include "diary/figures/DayMath.h"

#include <chrono>

namespace {

// Whatever offset a moment the journal keeps was recorded with.
constexpr std::int64_t WidestOffsetMs = std::int64_t{WidestOffsetSeconds} * 1000;

} // namespace

std::int64_t DayNumber(LocalDay day) {
    using namespace std::chrono;
    // 1970-01-01 gives 0 and 1969-12-31 gives -1. A day past the end of a valid month runs on into
    // the next: 31 April counts as 1 May.
    const year_month_day date{year{day.Year}, month{static_cast<unsigned>(day.Month)},
                              std::chrono::day{static_cast<unsigned>(day.Day)}};
    return sys_days{date}.time_since_epoch().count();
}

LocalDay DayOfNumber(std::int64_t number) {
    using namespace std::chrono;
    const year_month_day date{sys_days{days{static_cast<days::rep>(number)}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

LocalDay LocalDayOf(const Moment& moment) {
    return DayOfNumber(LocalDayNumber(moment));
}

AnswerFilter FilterForDays(std::optional<std::string> player, LocalDay first, LocalDay last) {
    AnswerFilter filter;
    filter.Player = std::move(player);
    // UTC is local time less the offset: 00:30 on the first day at +03:00 is 21:30 UTC the day
    // before. So the start moves back by the widest offset, and the end moves on by as much.
    filter.FromUtcMs = DayNumber(first) * DayMs - WidestOffsetMs;
    filter.ToUtcMs = (DayNumber(last) + 1) * DayMs + WidestOffsetMs;
    return filter;
}

void KeepDays(std::vector<AnswerRecord>& answers, LocalDay first, LocalDay last) {
    std::erase_if(answers, [first, last](const AnswerRecord& answer) {
        const LocalDay day = LocalDayOf(answer.Time);
        return day < first || last < day;
    });
}

bool DaySpan::Holds(const Moment& moment) const {
    const LocalDay day = LocalDayOf(moment);
    return day <= Last && (!First || *First <= day);
}

AnswerFilter DaySpan::Filter(std::optional<std::string> player) const {
    // Last stands in for a missing First only so that the end can be worked out.
    AnswerFilter filter = FilterForDays(std::move(player), First.value_or(Last), Last);
    if (!First) {
        // Puts back the filter's own default start, or answers well before Last would be lost.
        filter.FromUtcMs = AnswerFilter{}.FromUtcMs;
    }
    return filter;
}
