// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A journal as the trainer of schema version 1 wrote it: its tables, its pragmas and its inserts,
// kept here as they were released, so that every later reader is tried on a real old file.
class VersionOneJournal {
public:
    explicit VersionOneJournal(const std::string& path);
    ~VersionOneJournal();
    VersionOneJournal(const VersionOneJournal&) = delete;
    VersionOneJournal& operator=(const VersionOneJournal&) = delete;
    VersionOneJournal(VersionOneJournal&&) = delete;
    VersionOneJournal& operator=(VersionOneJournal&&) = delete;

    std::int64_t StartRun(const RunStart& run);
    void EndRun(std::int64_t run, const Moment& end);
    void RecordAnswer(const AnswerRecord& answer);

private:
    std::int64_t PlayerId(const std::string& name);
    using Value = std::variant<std::int64_t, std::string>;
    void Run(const std::string& sql, const std::vector<Value>& values);

    struct sqlite3* db_ = nullptr;
};
