// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Statement.h"

#include <sqlite3.h>

namespace {

// Wraps a prepared SQLite statement so that its failures surface in Step. The constructor and the
// Bind calls only store their result codes, and Step returns a stored failure instead of running,
// so a chain of bindings needs a single check. Column readers apply to the row of the last Step
// that gave SQLITE_ROW.
int Prepare(sqlite3* db, std::string_view sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), statement, nullptr);
}

} // namespace

// Relies on statement_ being declared before prepared_: its null initializer runs first, then
// Prepare stores the handle there.
Statement::Statement(sqlite3* db, std::string_view sql)
    : prepared_(Prepare(db, sql, &statement_)) {}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    return Keep(sqlite3_bind_int64(statement_, index, value));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the string may be gone before Step.
Statement& Statement::Bind(int index, const std::string& text) {
    return Keep(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT));
}

Statement& Statement::BindNull(int index) {
    return Keep(sqlite3_bind_null(statement_, index));
}

Statement& Statement::Keep(int bindResult) {
    if (bound_ == SQLITE_OK) {
        bound_ = bindResult;
    }
    return *this;
}

void Statement::Reset() {
    if (statement_ == nullptr) { // it never prepared: nothing to reset
        return;
    }
    // Resetting keeps the old bindings, so they are cleared separately; a parameter not bound
    // again is NULL.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bound_ = SQLITE_OK;
}

int Statement::Step() {
    if (prepared_ != SQLITE_OK) {
        return prepared_;
    }
    if (bound_ != SQLITE_OK) {
        return bound_;
    }
    return sqlite3_step(statement_);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const {
    return std::string(TextView(column));
}

std::string_view Statement::TextView(int column) const {
    // The size is asked after the text, since fetching the text may convert the value and change
    // its length.
    const auto* text = sqlite3_column_text(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)};
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool Statement::IsInteger(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

// Autocommit is off (0) only inside a transaction.
void RollBack(sqlite3* db) {
    if (sqlite3_get_autocommit(db) == 0) {
        ExecuteSql(db, "ROLLBACK");
    }
}

int ExecuteSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}
