// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalised with its owner. Values go in only through bindings.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, const std::string& text);
    Statement& BindNull(int index);

    // Makes the statement ready to run again with new bindings.
    void Reset();

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, else the failure.
    int Step();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    // The text without a copy, valid until the next step.
    std::string_view TextView(int column) const;
    bool IsNull(int column) const;
    // Holds an integer: neither NULL nor a text, a real or a blob.
    bool IsInteger(int column) const;

private:
    Statement& Keep(int bindResult);

    sqlite3_stmt* statement_ = nullptr;
    int prepared_ = 0;
    int bound_ = 0; // the first failure of a binding
};

// Runs statements without parameters or results, one or several separated by semicolons.
int ExecuteSql(sqlite3* db, const char* sql);
// Ends the open transaction without its changes; SQLite may have ended it already.
void RollBack(sqlite3* db);
