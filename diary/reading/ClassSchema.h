// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

// What the schema of a file from a class folder says it is. Only a journal's schema of a known
// version is read further: its tables with their columns, any of its indexes, nothing else (no
// view, trigger, virtual table or other table), so that no SQL the file brings ever runs.
enum class SchemaVerdict {
    Journal,
    Empty,      // no tables at all
    Newer,      // a journal of a version this program does not know
    NoJournal,  // another program's, or a journal's schema changed by hand
    Unreadable, // the schema itself could not be read: the reason in the result code
};

struct SchemaCheck {
    SchemaVerdict Verdict = SchemaVerdict::Unreadable;
    int Version = 0;
    int Result = 0; // SQLite's result code of the failed read
};

SchemaCheck CheckClassSchema(sqlite3* db);
