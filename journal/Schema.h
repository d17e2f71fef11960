// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

namespace journal_schema {

// Marks the file as this program's, so that another program's database is told apart from an
// empty one: "Trmb".
constexpr int ApplicationId = 0x54726d62;
// The version the schema steps lead to; PRAGMA user_version holds the file's.
int KnownVersion();

enum class FileKind {
    Empty,   // a new or zero-length file
    Ours,    // a journal, of any version
    Foreign, // another program's database
};

struct Inspection {
    int Result = 0; // SQLITE_OK, or why the file could not be read
    FileKind Kind = FileKind::Empty;
    int Version = 0;
};

// Reads the header and the schema table only: cheap on any size, and enough to see that a file
// is no database (SQLITE_NOTADB) or another program's.
Inspection Inspect(sqlite3* db);

// Makes the tables and indexes of the version in an empty database, as the steps leave them:
// a reader compares another file's schema with them. No identity, no version is written.
int CreateVersion(sqlite3* db, int version);

// Brings the journal up to the known version inside one write transaction; another trainer
// that got there first leaves nothing to do. Returns SQLITE_OK or the failure.
int Migrate(sqlite3* db);

} // namespace journal_schema
