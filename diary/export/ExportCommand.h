// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"
#include "diary/figures/DiaryData.h"
#include "journal/JournalRecords.h"

#include <QString>

#include <cstdint>
#include <optional>

class Journal;
struct ClassData;

struct ExportResult {
    QString Error;            // the reason on failure, empty on success
    std::int64_t Rows = 0;    // the answers written
    std::int64_t Skipped = 0; // rows of the journal no trainer writes, left out
};

// Writes the answers the filter selects (of those, with days, the ones on those local days)
// into a CSV file. The file appears whole or not at all: an existing file is replaced only once
// the new one is complete; the journal (at journalPath) and its log and index are never the file.
ExportResult ExportAnswers(Journal& journal, const QString& journalPath, const AnswerFilter& filter,
                           const std::optional<DaySpan>& days, const QString& file);

// The same for a class folder's answers; the folder's files are never the file.
ExportResult ExportClass(const ClassData& data, const AnswerFilter& filter,
                         const std::optional<DaySpan>& days, const QString& file);

// The command line's export: every answer of the journal (or of one player) into
// options.ExportFile. Returns the exit code; what went wrong goes to the standard error stream.
int RunExport(const DiaryOptions& options);
