// SPDX-License-Identifier: GPL-3.0-or-later
// What the class folder's removal requests take out of the class view, before every trainer has
// applied them.
#include "diary/reading/ClassRemovals.h"

#include "platform/RemovalRequests.h"

#include <algorithm>

// Requests come out in the order of their names, whatever order the folder listed them in, so two
// readings of one folder give equal lists.
std::vector<ClassRemoval> ClassRemovalsOf(const std::filesystem::path& folder) {
    std::vector<ClassRemoval> removals;
    for (RemovalRequest& request : FindOwnersRequests(folder).Requests) {
        removals.push_back({std::move(request.Id), std::move(request.Player), request.BeforeUtcMs});
    }
    std::sort(removals.begin(), removals.end(),
              [](const ClassRemoval& a, const ClassRemoval& b) { return a.Request < b.Request; });
    return removals;
}

namespace {

// The bound is exclusive: with BeforeUtcMs 1000, something at 999 is covered and something at 1000
// stays.
bool Covered(const std::vector<ClassRemoval>& removals, const std::string& player,
             std::int64_t utcMs) {
    return std::any_of(removals.begin(), removals.end(), [&](const ClassRemoval& removal) {
        return removal.Player == player && utcMs < removal.BeforeUtcMs;
    });
}

} // namespace

void LeaveOutRemoved(SnapshotRead& read, const std::vector<ClassRemoval>& removals) {
    if (removals.empty()) {
        return;
    }
    std::vector<bool> kept(read.Runs.size(), false);
    std::erase_if(read.Answers, [&](const ClassAnswer& answer) {
        if (Covered(removals, read.Runs[answer.Run].Player, answer.UtcMs)) {
            return true;
        }
        // A kept answer keeps its run, even one begun before the moment: a run begun at 900 with
        // an answer at 1100 survives a request for 1000.
        kept[answer.Run] = true;
        return false;
    });
    // Maps old run places to new ones: if run 1 of three goes, place is 0, 0, 1 and an answer of
    // run 2 moves to 1. The entry of a dropped run is not looked up, as the answers left all
    // marked their runs as kept.
    std::vector<std::uint32_t> place(read.Runs.size());
    std::vector<RunRecord> runs;
    for (std::size_t i = 0; i < read.Runs.size(); ++i) {
        if (kept[i] || !Covered(removals, read.Runs[i].Player, read.Runs[i].Start.UtcMs)) {
            place[i] = static_cast<std::uint32_t>(runs.size());
            runs.push_back(std::move(read.Runs[i]));
        }
    }
    read.Runs = std::move(runs);
    for (ClassAnswer& answer : read.Answers) {
        answer.Run = place[answer.Run];
    }
}
