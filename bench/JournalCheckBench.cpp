// SPDX-License-Identifier: GPL-3.0-or-later
// How long the trainer's look for damage takes on its own thread, beside SQLite's quicker look
// that does not compare the indexes with their tables. Figures only.
#include "journal/JournalCheck.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

double QuickCheck(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    const auto took = std::chrono::steady_clock::now() - start;
    sqlite3_close(db);
    return Seconds(took);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: journal_check_bench JOURNAL [RUNS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int runs = argc > 2 ? std::stoi(argv[2]) : 3;
    const std::atomic<bool> goOn{false};
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool damaged = FindJournalDamage(path, goOn).has_value();
        const double took = Seconds(std::chrono::steady_clock::now() - start);
        std::printf("run %d: the look for damage %.2f s (%s), quick_check alone %.2f s\n", run + 1,
                    took, damaged ? "damaged" : "sound", QuickCheck(path));
    }
    return 0;
}
