// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/AnswersCsv.h"
#include "diary/DiaryData.h"
#include "journal/Journal.h"

namespace {

// Rows are gathered in a buffer of about this size and written in one go.
constexpr std::size_t ChunkBytes = std::size_t{256} * 1024;

} // namespace

bool WriteAnswersCsv(Journal& journal, const AnswerFilter& filter, std::ostream& out) {
    std::string chunk;
    chunk.reserve(ChunkBytes + 1024);
    chunk.append(AnswersCsvStart);
    const auto flush = [&chunk, &out] {
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        chunk.clear();
    };
    const bool read = journal.ForEachAnswer(filter, [&](const AnswerRecord& answer) {
        AppendAnswerCsvRow(chunk, answer);
        if (chunk.size() >= ChunkBytes) {
            flush();
        }
    });
    flush();
    out.flush();
    return read;
}
