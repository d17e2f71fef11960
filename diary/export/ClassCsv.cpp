// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ClassCsv.h"

#include "diary/export/AnswersCsv.h"
#include "diary/reading/ClassFolder.h"

#include <algorithm>
#include <queue>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>

namespace {

// Rows made at once, on every thread, before they are written: some 5 MB.
constexpr std::size_t BlockRows = std::size_t{64} * 1024;
constexpr std::string_view LineEnd = "\r\n";

// The row of one journal's file, with the computer as its last field.
void AppendRow(std::string& out, const ClassData& data, const ClassAnswer& answer,
               AnswerRecord& record) {
    FillRecord(data, answer, record);
    AppendAnswerCsvRow(out, record);
    out.resize(out.size() - LineEnd.size());
    out.push_back(';');
    // A computer's name may come from a file's name on a share the whole class writes to.
    AppendCsvText(out, data.Computers[data.Runs[answer.Run].Computer]);
    out.append(LineEnd);
}

// The answers of the one player the filter names, which are in order of time already.
const std::vector<ClassAnswer>* AnswersOfPlayer(const ClassData& data, const std::string& player) {
    const auto at = std::lower_bound(data.Players.begin(), data.Players.end(), player);
    if (at == data.Players.end() || *at != player) {
        return nullptr;
    }
    return &data.PlayerAnswers[static_cast<std::size_t>(at - data.Players.begin())];
}

// The answers the filter selects, in order of time.
std::vector<const ClassAnswer*> RowsOf(const ClassData& data, const AnswerFilter& filter,
                                       const std::optional<DaySpan>& days) {
    std::vector<const ClassAnswer*> rows;
    const auto keep = [&](const ClassAnswer& answer) {
        if (answer.UtcMs >= filter.FromUtcMs && answer.UtcMs < filter.ToUtcMs &&
            (!days || days->Holds({answer.UtcMs, answer.OffsetSeconds}))) {
            rows.push_back(&answer);
        }
    };
    if (filter.Player) {
        if (const std::vector<ClassAnswer>* answers = AnswersOfPlayer(data, *filter.Player)) {
            std::for_each(answers->begin(), answers->end(), keep);
        }
        return rows;
    }
    // Each child's answers are in order of time already: merged, an earlier child's first at
    // the same moment.
    using Next = std::tuple<std::int64_t, std::size_t, std::size_t>; // time, player, place
    std::priority_queue<Next, std::vector<Next>, std::greater<>> next;
    for (std::size_t player = 0; player < data.PlayerAnswers.size(); ++player) {
        if (!data.PlayerAnswers[player].empty()) {
            next.emplace(data.PlayerAnswers[player].front().UtcMs, player, 0);
        }
    }
    while (!next.empty()) {
        const auto [time, player, place] = next.top();
        next.pop();
        const std::vector<ClassAnswer>& answers = data.PlayerAnswers[player];
        keep(answers[place]);
        if (place + 1 < answers.size()) {
            next.emplace(answers[place + 1].UtcMs, player, place + 1);
        }
    }
    return rows;
}

// The rows [begin, end) made on up to `threads` threads, each into a part of its own.
void MakeRows(const ClassData& data, const std::vector<const ClassAnswer*>& rows, std::size_t begin,
              std::size_t end, std::vector<std::string>& parts) {
    const std::size_t share = (end - begin + parts.size() - 1) / parts.size();
    const auto make = [&](std::size_t part) {
        const std::size_t from = std::min(end, begin + part * share);
        const std::size_t to = std::min(end, from + share);
        AnswerRecord record;
        for (std::size_t i = from; i < to; ++i) {
            AppendRow(parts[part], data, *rows[i], record);
        }
    };
    std::vector<std::jthread> workers;
    for (std::size_t part = 1; part < parts.size(); ++part) {
        workers.emplace_back(make, part);
    }
    make(0);
}

} // namespace

std::int64_t WriteClassCsv(const ClassData& data, const AnswerFilter& filter,
                           const std::optional<DaySpan>& days, std::ostream& out) {
    const std::vector<const ClassAnswer*> rows = RowsOf(data, filter, days);
    std::string header(AnswersCsvStart.substr(0, AnswersCsvStart.size() - LineEnd.size()));
    header.append(";Компьютер");
    header.append(LineEnd);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    // Making the rows takes longer than writing them: a teacher's two cores share it.
    std::vector<std::string> parts(static_cast<std::size_t>(ClassReadThreads()));
    for (std::size_t begin = 0; begin < rows.size(); begin += BlockRows) {
        MakeRows(data, rows, begin, std::min(rows.size(), begin + BlockRows), parts);
        for (std::string& part : parts) {
            out.write(part.data(), static_cast<std::streamsize>(part.size()));
            part.clear();
        }
    }
    out.flush();
    return static_cast<std::int64_t>(rows.size());
}
