// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/Facts.h"

// Walks the whole dense table through FactAt to count the facts a limit admits, and spells a
// single fact out with its result.
int FactsAtLimit(int hiLevel) {
    int count = 0;
    for (int index = 0; index < FactCount; ++index) {
        count += AskedAtLimit(FactAt(index), hiLevel) ? 1 : 0;
    }
    return count;
}

std::string FactText(const Exercise& fact) {
    return std::to_string(fact.FirstOperand) + (fact.Addition ? " + " : " - ") +
           std::to_string(fact.SecondMagnitude) + " = " + std::to_string(fact.Result());
}
