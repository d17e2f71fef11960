// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What leaves a journal: a player's answers, answers older than a moment, or a player's answers
// older than a moment. Runs left without answers and players left without runs go with them.
struct Removal {
    std::optional<std::string> Player;
    std::optional<std::int64_t> BeforeUtcMs; // answers recorded before this moment
    // A class folder's request being applied: recorded in the same transaction, with the time.
    std::optional<std::string> Request = std::nullopt;
    std::int64_t AppliedUtcMs = 0;
};

struct RemovalResult {
    bool Done = false; // committed, or nothing to remove
    std::int64_t Answers = 0;
    std::int64_t Runs = 0;
    std::int64_t Players = 0;
    // Why nothing was removed, in English; also told when the removal was done and the log
    // could not be emptied yet (a reader held it longer than the busy timeout).
    std::string Message;
};

// Removes in one transaction, from a journal of ours only: a missing, damaged, foreign or newer
// file is left as it is. The deleted bytes are overwritten and the write-ahead log is copied back
// and truncated afterwards, so that neither file keeps them. Safe while a trainer records in the
// same file: its writes wait for the transaction, at most for the busy timeout.
RemovalResult RemoveFromJournal(const std::string& path, const Removal& what, int busyTimeoutMs);

// How long answers are kept: the days a "KeepDays" value may name. Any other value keeps all.
inline constexpr std::uint32_t KeptDayCounts[] = {365, 730, 1095};
bool IsKnownKeepDays(std::uint32_t days);
// What keeping answers that many days removes now; nothing when everything is kept.
std::optional<Removal> RetentionRemoval(std::uint32_t keepDays, std::int64_t nowUtcMs);

// The requests a journal records as applied; nothing when it cannot be read or is older than the
// step that records them.
std::vector<std::string> AppliedRequests(const std::string& path, int busyTimeoutMs);
