// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <gtest/gtest.h>

// The fields of an answer that say what was asked and how it was judged.
inline void ExpectSameExercise(const AnswerRecord& read, const AnswerRecord& expected) {
    EXPECT_EQ(read.Language, expected.Language);
    EXPECT_EQ(read.Asked.FirstOperand, expected.Asked.FirstOperand);
    EXPECT_EQ(read.Asked.SecondMagnitude, expected.Asked.SecondMagnitude);
    EXPECT_EQ(read.Asked.Addition, expected.Asked.Addition);
    EXPECT_EQ(read.Typed, expected.Typed);
    EXPECT_EQ(read.Outcome, expected.Outcome);
    EXPECT_EQ(read.WrongBefore, expected.WrongBefore);
}
