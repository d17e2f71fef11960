// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/figures/DiaryData.h"

#include <cstdint>
#include <optional>
#include <ostream>

// The answers' CSV file of a class: the columns of one journal's file, then the computer of
// each answer's run. In order of time, the filter's player alone when it names one, and with
// days only the answers on those days of their own recorded local calendar, as the class
// window counts them. Returns the rows written.
std::int64_t WriteClassCsv(const ClassData& data, const AnswerFilter& filter,
                           const std::optional<DaySpan>& days, std::ostream& out);
