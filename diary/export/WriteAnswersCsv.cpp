// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/AnswersCsv.h"
#include "diary/figures/DiaryData.h"
#include "journal/Journal.h"

namespace {

// Rows are gathered in a buffer of about this size and written in one go.
constexpr std::size_t ChunkBytes = std::size_t{256} * 1024;

} // namespace

std::optional<std::int64_t> WriteAnswersCsvRows(Journal& journal, const AnswerFilter& filter,
                                                const std::optional<DaySpan>& days,
                                                std::ostream& out) {
    std::string chunk;
    // The spare 1024 bytes leave room for the row that takes the chunk past ChunkBytes, since the
    // size is checked only after a row is appended.
    chunk.reserve(ChunkBytes + 1024);
    chunk.append(AnswersCsvStart);
    const auto flush = [&chunk, &out] {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.clear();
    };
    std::int64_t rows = 0;
    const bool read = journal.ForEachAnswer(filter, [&](const AnswerRecord& answer) {
        // Days are sifted here, after the journal's own filter; a row left out is not counted
        // either.
        if (days && !days->Holds(answer.Time)) {
            return;
        }
        AppendAnswerCsvRow(chunk, answer);
        ++rows;
        if (chunk.size() >= ChunkBytes) {
            flush();
        }
    });
    // Writes what is left below ChunkBytes, or the header row alone when no answer matched. It
    // runs after a failed reading too, so out may then hold part of the rows.
    flush();
    out.flush();
    // Empty tells of a failed reading only; how the writing went stays in out's own state.
    return read ? std::optional(rows) : std::nullopt;
}

bool WriteAnswersCsv(Journal& journal, const AnswerFilter& filter, std::ostream& out) {
    // Zero rows still count as success: the optional then holds 0.
    return WriteAnswersCsvRows(journal, filter, std::nullopt, out).has_value();
}
