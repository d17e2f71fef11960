// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A connection of its own to look at a journal from outside, or to hold its lock.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql);
    std::int64_t Number(const std::string& sql);
    std::string Text(const std::string& sql);

private:
    sqlite3* db_ = nullptr;
};

// Built by the one builder of answers (tests/support/Answers.h), kept apart from it here
// because its Exercise() hides the quiz's type of that name.
AnswerRecord SampleAnswer(std::int64_t run, const std::string& player, std::int64_t utcMs);
