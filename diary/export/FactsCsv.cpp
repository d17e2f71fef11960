// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/FactsCsv.h"

#include "diary/export/AnswersCsv.h"
#include "diary/figures/Seconds.h"

// Appends one CSV line for each fact the player has been asked, in the order of the fact indexes,
// and returns how many were added, which callers sum to tell an export without answers.
int AppendFactsCsvRows(std::string& out, std::string_view player, const FactMap& map) {
    int rows = 0;
    for (int index = 0; index < FactCount; ++index) {
        const FactFigures& fact = map.Facts[static_cast<std::size_t>(index)];
        if (fact.State == FactState::NeverAsked) {
            continue;
        }
        // The name is free text, so it goes through AppendCsvText, while the other fields are made
        // by the program and are appended directly.
        AppendCsvText(out, player);
        out.push_back(';');
        out.append(FactText(FactAt(index)));
        out.push_back(';');
        out.append(StateWord(fact.State));
        out.push_back(';');
        out.append(std::to_string(fact.Asks));
        out.push_back(';');
        out.append(std::to_string(fact.RightAtOnce));
        out.push_back(';');
        // A missing date or median leaves its field empty, but the separator is still written so
        // that the columns stay in line.
        if (fact.LastAsked) {
            AppendLocalDate(out, *fact.LastAsked);
        }
        out.push_back(';');
        if (fact.MedianFirstTryMs) {
            out.append(TenthsOfSecondText(*fact.MedianFirstTryMs));
        }
        out.append("\r\n");
        ++rows;
    }
    return rows;
}
