// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/DiaryOptions.h"
#include "journal/JournalRecords.h"

#include <QString>

class Journal;
struct ClassData;

// Writes the answers the filter selects into a CSV file. The file appears whole or not at all:
// an existing file is replaced only once the new one is complete; the journal (at journalPath)
// and its log and index are never the file. Returns the reason on failure, empty on success.
QString ExportAnswers(Journal& journal, const QString& journalPath, const AnswerFilter& filter,
                      const QString& file);

// The same for a class folder's answers; the folder's files are never the file.
QString ExportClass(const ClassData& data, const AnswerFilter& filter, const QString& file);

// The command line's export: every answer of the journal (or of one player) into
// options.ExportFile. Returns the exit code; what went wrong goes to the standard error stream.
int RunExport(const DiaryOptions& options);
