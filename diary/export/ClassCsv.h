// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"

#include <ostream>

// The answers' CSV file of a class: the columns of one journal's file, then the computer of
// each answer's run. In order of time, the filter's player alone when it names one.
void WriteClassCsv(const ClassData& data, const AnswerFilter& filter, std::ostream& out);
