// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sqlite3.h>

#include <string>

// One connection of the journal's own code, closed with its owner; extended result codes and
// the busy timeout set.
class Connection {
public:
    Connection(const std::string& path, int flags, int busyTimeoutMs)
        : result_(sqlite3_open_v2(path.c_str(), &db_, flags, nullptr)) {
        if (result_ == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, busyTimeoutMs);
        }
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) = delete;
    Connection& operator=(Connection&&) = delete;

    sqlite3* Db() const { return db_; }
    int OpenResult() const { return result_; }
    std::string Error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }
    std::string Error(const std::string& what) const { return what + ": " + Error(); }

private:
    sqlite3* db_ = nullptr;
    int result_ = SQLITE_OK;
};
