// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/journal/DamagedJournals.h"

#include "journal/Journal.h"
#include "tests/journal/JournalFiles.h"

#include <stdexcept>
#include <vector>

// Builds small journals and then spoils them from outside, below the level where the journal code
// could notice. Each function takes a path and leaves no connection open behind it, so the next
// step works on a file at rest. Write the journal first: the other two look up a table or an index
// in its schema and throw when it is not there.
void WriteJournal(const std::string& path, int answers) {
    const auto journal = Journal::Open(path, JournalAccess::Record);
    const auto run = journal->StartRun({{1000, 10800}, "Маша", 3});
    std::vector<AnswerRecord> records;
    for (int i = 0; i < answers; ++i) {
        // Times step by a second from 2000, so three answers lie at 2000, 3000 and 4000.
        records.push_back(SampleAnswer(run.value_or(0), "Маша", 2000 + std::int64_t{i} * 1000));
    }
    // A failed run is tested first, so records built with the stand-by run 0 are not written.
    if (!run || !journal->RecordAnswers(records)) {
        throw std::runtime_error("cannot write " + path + ": " + journal->Message());
    }
}

void OverwritePage(const std::string& path, const std::string& object) {
    std::int64_t page = 0;
    std::int64_t size = 0;
    {
        // The connection closes with this block, before the bytes are read and replaced underneath
        // it.
        RawDatabase raw(path);
        page = raw.Number("SELECT rootpage FROM sqlite_master WHERE name = '" + object + "'");
        size = raw.Number("PRAGMA page_size");
    }
    std::string bytes = ReadBytes(path);
    // Pages count from 1: page 3 of 4096 bytes covers offsets 8192 to 12287.
    for (auto i = static_cast<std::size_t>((page - 1) * size);
         i < static_cast<std::size_t>(page * size) && i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0x3fU));
    }
    WriteBytes(path, bytes);
}

void BreakIndex(const std::string& path) {
    const std::string index = "answers_by_player_time";
    std::string sql;
    std::int64_t page = 0;
    {
        // Without the index in the schema, the next answer is written to the table alone.
        RawDatabase raw(path);
        // Both values must be read before the row goes; they are needed to put it back.
        sql = raw.Text("SELECT sql FROM sqlite_master WHERE name = '" + index + "'");
        page = raw.Number("SELECT rootpage FROM sqlite_master WHERE name = '" + index + "'");
        raw.Execute("PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = '" +
                    index + "'");
    }
    {
        RawDatabase raw(path);
        raw.Execute("INSERT INTO answers(run, player, utc_ms, offset_s, language, first_operand, "
                    "second_magnitude, addition, typed, think_ms, outcome, wrong_before) "
                    "SELECT run, player, utc_ms + 1, offset_s, language, first_operand, "
                    "second_magnitude, addition, typed, think_ms, outcome, wrong_before "
                    "FROM answers ORDER BY id DESC LIMIT 1");
    }
    RawDatabase raw(path);
    // The row returns with its old root page, so the index holds all it held before except the
    // answer just added.
    raw.Execute("PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', '" +
                index + "', 'answers', " + std::to_string(page) + ", '" + sql + "')");
}
