// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/journal/JournalFiles.h"

#include "tests/support/Answers.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Gives the journal tests access to a file beneath the journal code: its plain bytes, and SQL over
// a connection of its own. Failed SQL throws instead of returning a status, so a broken setup
// stops the test at once. SampleAnswer supplies one fixed, valid answer whose run, player and time
// the caller chooses.
std::string ReadBytes(const std::string& path) {
    // Going through char8_t makes the path UTF-8 on every system; a file that cannot be opened
    // reads as an empty string.
    std::ifstream in(fs::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Whatever the file held before is dropped, and binary mode keeps line ends as given.
    std::ofstream out(fs::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    out << bytes;
}

RawDatabase::RawDatabase(const std::string& path) {
    // Creates a missing file, so a mistyped path shows up only at the first query for a table.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error("cannot open " + path);
    }
}

RawDatabase::~RawDatabase() {
    sqlite3_close_v2(db_);
}

void RawDatabase::Execute(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
}

std::string RawDatabase::Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string text;
    // Only the first column of the first row is used; a query without rows ends in the throw
    // below.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* value = sqlite3_column_text(statement, 0);
        // Copied before the statement is finalized, which frees SQLite's own text.
        text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
        sqlite3_finalize(statement);
        return text;
    }
    // Taken before finalizing, which may replace the connection's message.
    const std::string error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    throw std::runtime_error(sql + ": " + error);
}

std::int64_t RawDatabase::Number(const std::string& sql) {
    return std::stoll(Text(sql));
}

AnswerRecord SampleAnswer(std::int64_t run, const std::string& player, std::int64_t utcMs) {
    // The exercise is 7 + 5 in language 3, which fits the typed word for twelve below.
    AnswerRecord answer =
        Exercise(Answer({utcMs, 10800}, JournalOutcome::Correct, 0, 4321), 3, 7, true, 5);
    answer.Run = run;
    answer.Player = player;
    answer.Typed = "ДВЕНАДЦАТЬ";
    return answer;
}
