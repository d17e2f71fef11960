// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ClassCsv.h"

#include "diary/export/AnswersCsv.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t ChunkBytes = std::size_t{256} * 1024;
constexpr std::string_view LineEnd = "\r\n";

// The row of one journal's file, with the computer as its last field.
void AppendRow(std::string& out, const ClassData& data, const ClassAnswer& answer) {
    AppendAnswerCsvRow(out, ToRecord(data, answer));
    out.resize(out.size() - LineEnd.size());
    out.push_back(';');
    // A computer's name may come from a file's name on a share the whole class writes to.
    AppendCsvText(out, data.Computers[data.Runs[answer.Run].Computer]);
    out.append(LineEnd);
}

// The answers the filter selects, in order of time.
std::vector<const ClassAnswer*> RowsOf(const ClassData& data, const AnswerFilter& filter,
                                       const std::optional<DaySpan>& days) {
    std::vector<const ClassAnswer*> rows;
    const auto take = [&](const std::vector<ClassAnswer>& answers) {
        for (const ClassAnswer& answer : answers) {
            if (answer.UtcMs >= filter.FromUtcMs && answer.UtcMs < filter.ToUtcMs &&
                (!days || days->Holds({answer.UtcMs, answer.OffsetSeconds}))) {
                rows.push_back(&answer);
            }
        }
    };
    if (filter.Player) {
        const auto at = std::lower_bound(data.Players.begin(), data.Players.end(), *filter.Player);
        if (at != data.Players.end() && *at == *filter.Player) {
            take(data.PlayerAnswers[static_cast<std::size_t>(at - data.Players.begin())]);
        }
        return rows;
    }
    for (const std::vector<ClassAnswer>& answers : data.PlayerAnswers) {
        take(answers);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ClassAnswer* a, const ClassAnswer* b) {
        return a->UtcMs < b->UtcMs;
    });
    return rows;
}

} // namespace

std::int64_t WriteClassCsv(const ClassData& data, const AnswerFilter& filter,
                           const std::optional<DaySpan>& days, std::ostream& out) {
    const std::vector<const ClassAnswer*> rows = RowsOf(data, filter, days);
    std::string chunk(AnswersCsvStart.substr(0, AnswersCsvStart.size() - LineEnd.size()));
    chunk.append(";Компьютер");
    chunk.append(LineEnd);
    for (const ClassAnswer* answer : rows) {
        AppendRow(chunk, data, *answer);
        if (chunk.size() >= ChunkBytes) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.clear();
        }
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    out.flush();
    return static_cast<std::int64_t>(rows.size());
}
