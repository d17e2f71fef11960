// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/reading/ClassLimits.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>

struct sqlite3;

// A read-only connection to a file of a class folder that trusts nothing in it: defensive, no
// SQL from the schema run with side effects, values no longer than LongestValueBytes, and every
// statement stopped once the budget is spent or the reader is asked to stop.
class ClassConnection {
public:
    // Immutable reads the file in place without its log; else it is opened as a private copy
    // that may have one.
    ClassConnection(const std::filesystem::path& file, bool immutable,
                    std::chrono::milliseconds budget, std::stop_token stop);
    ~ClassConnection();
    ClassConnection(const ClassConnection&) = delete;
    ClassConnection& operator=(const ClassConnection&) = delete;
    ClassConnection(ClassConnection&&) = delete;
    ClassConnection& operator=(ClassConnection&&) = delete;

    // Nothing when the file cannot be opened.
    sqlite3* Db() const { return db_; }
    // What stopped the last failed statement.
    bool OutOfTime() const { return outOfTime_.load(); }
    bool Stopped() const { return stop_.stop_requested(); }

private:
    static int Progress(void* self);

    sqlite3* db_ = nullptr;
    std::chrono::steady_clock::time_point deadline_;
    std::stop_token stop_;
    std::atomic<bool> outOfTime_{false};
    // Last: gone before the connection closes, so no interrupt reaches a closed one.
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};
