// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/IsoWeek.h"

#include "diary/figures/DayMath.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace {

// Converts between calendar days, ISO weeks and their text by way of day numbers. Every path goes
// through MondayNumber, and parsing accepts a week only if MondayOfWeek finds it.
constexpr std::int64_t Week = 7;

// 1970-01-01 was a Thursday: three days after a Monday.
std::int64_t MondayNumber(std::int64_t day) {
    // Day 0 is 3 - 7 * 0 = 3 days past its Monday, day -3. FloorDiv keeps that distance in 0..6
    // before 1970 too.
    return day - (day + 3 - Week * FloorDiv(day + 3, Week));
}

std::int64_t FirstMonday(int year) {
    return MondayNumber(DayNumber({year, 1, 4}));
}

bool Digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int Number(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

LocalDay MondayOf(LocalDay day) {
    return DayOfNumber(MondayNumber(DayNumber(day)));
}

IsoWeek IsoWeekOf(LocalDay day) {
    // The Thursday decides the year: for Friday 2027-01-01 it is 2026-12-31, so the week is
    // 2026-W53.
    const LocalDay thursday = DayOfNumber(MondayNumber(DayNumber(day)) + 3);
    const std::int64_t sinceFirst = DayNumber(thursday) - FirstMonday(thursday.Year);
    return {thursday.Year, static_cast<int>(sinceFirst / Week) + 1};
}

std::optional<LocalDay> MondayOfWeek(IsoWeek week) {
    if (week.Week < 1 || week.Week > 53) {
        return std::nullopt;
    }
    const LocalDay monday = DayOfNumber(FirstMonday(week.Year) + Week * (week.Week - 1));
    // Week 53 of a year with only 52 lands in week 1 of the next year, so the way back differs.
    if (IsoWeekOf(monday) != week) {
        return std::nullopt;
    }
    return monday;
}

std::optional<IsoWeek> ParseIsoWeek(std::string_view text) {
    if (text.size() != 8 || text.substr(4, 2) != "-W" || !Digits(text.substr(0, 4)) ||
        !Digits(text.substr(6, 2))) {
        return std::nullopt;
    }
    const IsoWeek week{Number(text.substr(0, 4)), Number(text.substr(6, 2))};
    if (week.Year < 1 || !MondayOfWeek(week)) {
        return std::nullopt;
    }
    return week;
}

std::string IsoWeekText(IsoWeek week) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%04d-W%02d", week.Year, week.Week);
    return text.data();
}
