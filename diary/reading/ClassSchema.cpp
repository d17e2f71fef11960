// SPDX-License-Identifier: GPL-3.0-or-later
// A file's schema compared with the one the journal's own steps make, version by version.
#include "diary/reading/ClassSchema.h"

#include "journal/Schema.h"
#include "journal/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Column {
    std::string Name;
    std::string Type;
    std::int64_t PrimaryKey = 0;
    std::int64_t Hidden = 0; // generated columns compute what the file says
    bool operator==(const Column&) const = default;
};

struct Object {
    std::string Type;
    std::string Name;
    std::string Table;
    std::optional<std::string> Sql;
    bool operator==(const Object&) const = default;
};

// Columns runs parallel to Tables: Columns[i] belongs to Tables[i], so neither may be reordered
// alone.
struct Schema {
    std::vector<Object> Tables;
    std::vector<Object> Indexes;
    std::vector<std::vector<Column>> Columns; // of each table
};

std::vector<Column> ColumnsOf(sqlite3* db, const std::string& table, int& result) {
    std::vector<Column> columns;
    // The table's name is bound as a value, so a name from the file never becomes part of the SQL.
    // table_xinfo is used because table_info leaves out hidden and generated columns.
    Statement select(db, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1)");
    select.Bind(1, table);
    int rc = 0;
    while ((rc = select.Step()) == SQLITE_ROW) {
        columns.push_back({select.Text(0), select.Text(1), select.Int(2), select.Int(3)});
    }
    if (rc != SQLITE_DONE) {
        // Written only on failure, so a table that reads well does not wipe out the error of one
        // before it.
        result = rc;
    }
    return columns;
}

// Every object of the schema but SQLite's own; anything of another type goes to others.
Schema SchemaOf(sqlite3* db, int& result, bool& others) {
    Schema schema;
    Statement select(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema");
    int rc = 0;
    while ((rc = select.Step()) == SQLITE_ROW) {
        Object object{select.Text(0), select.Text(1), select.Text(2), std::nullopt};
        if (!select.IsNull(4)) {
            // SQLite stores no SQL for the indexes it makes itself for UNIQUE and PRIMARY KEY, so
            // null is kept apart from text and compared as such.
            object.Sql = select.Text(4);
        }
        if (object.Type == "index") {
            schema.Indexes.push_back(std::move(object));
        } else if (object.Type == "table" && select.Int(3) > 0) {
            schema.Tables.push_back(std::move(object));
        } else {
            others = true; // a view, a trigger, a virtual table (which has no pages)
        }
    }
    if (rc != SQLITE_DONE) {
        // The schema returned here is partial and has no Columns, so the caller must look at
        // result before using it.
        result = rc;
        return schema;
    }
    for (const Object& table : schema.Tables) {
        schema.Columns.push_back(ColumnsOf(db, table.Name, result));
    }
    return schema;
}

// The schema each version's steps make, in a database in memory.
std::vector<Schema> MakeReferences() {
    std::vector<Schema> references;
    for (int version = 1; version <= journal_schema::KnownVersion(); ++version) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        journal_schema::CreateVersion(db, version);
        int result = SQLITE_OK;
        bool others = false;
        // Each reference is read by the same function as the files, so both sides of the
        // comparison describe a schema in the same way.
        references.push_back(SchemaOf(db, result, others));
        sqlite3_close(db);
    }
    return references;
}

// Built once, at the first call, and shared from then on. Versions start at 1 and places at 0, so
// version 2 is at place 1; a version outside 1 to KnownVersion() makes at() throw, which is why
// the caller sorts those out first.
const Schema& Reference(int version) {
    static const std::vector<Schema> References = MakeReferences();
    return References.at(static_cast<std::size_t>(version - 1));
}

// The letter case of the file's text does not matter, so "create table" passes too. SQL that is
// absent, or that starts as "CREATE VIRTUAL TABLE", does not.
bool StartsAsTable(const std::optional<std::string>& sql) {
    constexpr std::string_view Start = "CREATE TABLE";
    if (!sql || sql->size() < Start.size()) {
        return false;
    }
    return std::equal(Start.begin(), Start.end(), sql->begin(), [](char a, char b) {
        return a == std::toupper(static_cast<unsigned char>(b));
    });
}

// Its tables with their columns, and of its indexes only the journal's own.
bool MatchesReference(const Schema& file, const Schema& reference) {
    // With equal counts and differing names, finding each of the file's tables in the reference
    // also shows that none is missing.
    if (file.Tables.size() != reference.Tables.size()) {
        return false;
    }
    for (std::size_t i = 0; i < file.Tables.size(); ++i) {
        const Object& table = file.Tables[i];
        const auto known = std::find_if(
            reference.Tables.begin(), reference.Tables.end(),
            [&table](const Object& candidate) { return candidate.Name == table.Name; });
        // Tables may come in another order, but their columns may not: the lists are compared
        // place by place, each column by name, type, key and hidden flag.
        if (known == reference.Tables.end() || !StartsAsTable(table.Sql) ||
            file.Columns[i] !=
                reference.Columns[static_cast<std::size_t>(known - reference.Tables.begin())]) {
            return false;
        }
    }
    // An index that is missing does no harm, since the reader needs none. One that is extra, or
    // whose SQL differs from the reference's, makes the file fail.
    return std::all_of(file.Indexes.begin(), file.Indexes.end(), [&reference](const Object& index) {
        return std::find(reference.Indexes.begin(), reference.Indexes.end(), index) !=
               reference.Indexes.end();
    });
}

} // namespace

SchemaCheck CheckClassSchema(sqlite3* db) {
    // Two scalar subqueries always give exactly one row, so one step fetches both numbers and
    // anything but a row is a failure.
    Statement header(db, "SELECT (SELECT application_id FROM pragma_application_id()), "
                         "(SELECT user_version FROM pragma_user_version())");
    if (const int rc = header.Step(); rc != SQLITE_ROW) {
        return {SchemaVerdict::Unreadable, 0, rc};
    }
    const std::int64_t application = header.Int(0);
    const std::int64_t version = header.Int(1);
    int result = SQLITE_OK;
    bool others = false;
    const Schema file = SchemaOf(db, result, others);
    if (result != SQLITE_OK) {
        return {SchemaVerdict::Unreadable, 0, result};
    }
    const bool empty = file.Tables.empty() && file.Indexes.empty() && !others;
    // A database nobody has written to has both numbers at 0 and no objects. This comes before the
    // check of the application number, which would call it NoJournal.
    if (application == 0 && version == 0 && empty) {
        return {SchemaVerdict::Empty};
    }
    // The version number is the journal's only if the application number is, so this is settled
    // before the version is looked at.
    if (application != journal_schema::ApplicationId) {
        return {SchemaVerdict::NoJournal};
    }
    // Decided before the tables are compared, as there is no reference for a version above the
    // known ones.
    if (version > journal_schema::KnownVersion()) {
        return {SchemaVerdict::Newer, static_cast<int>(std::min<std::int64_t>(version, INT32_MAX))};
    }
    if (version < 1) {
        // A journal the trainer had only begun to make: no answers yet.
        return {empty ? SchemaVerdict::Empty : SchemaVerdict::NoJournal};
    }
    const auto known = static_cast<int>(version);
    // MatchesReference sees only tables and indexes; views, triggers and virtual tables show up in
    // others alone. The version lies between 1 and KnownVersion() here, as Reference needs.
    if (others || !MatchesReference(file, Reference(known))) {
        return {SchemaVerdict::NoJournal, known};
    }
    return {SchemaVerdict::Journal, known};
}
