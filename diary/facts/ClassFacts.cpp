// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/ClassFacts.h"

#include "diary/facts/FactSources.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The players are mapped by a few threads, each taking the next player not yet taken.
void MapEach(const ClassData& data, const FactOptions& options, std::vector<FactMap>& maps) {
    // Each next++ hands out a different index, so no two threads write the same element of maps
    // and no lock is needed. The vector must keep its size until all are done.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t player = next++; player < maps.size(); player = next++) {
            maps[player] = MapFacts(AnswersOf(data, player), options).value_or(FactMap{});
        }
    };
    // hardware_concurrency may return 0 when it cannot tell, which becomes 1; 16 becomes 4.
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 4);
    // Declared after next and work, so the helpers are joined before what they refer to is
    // destroyed, and every map is finished on return.
    std::vector<std::jthread> helpers;
    // Counts from 1 because the calling thread works too: 3 players and 4 threads give 2 helpers.
    // No players give none.
    for (unsigned i = 1; i < std::min<std::size_t>(threads, maps.size()); ++i) {
        helpers.emplace_back(work);
    }
    work();
}

// The share of those who met it who know it, compared without division.
bool KnownByFewer(const ClassFactCell& left, const ClassFactCell& right) {
    // 3 of 4 against 4 of 5: 3 * 5 = 15 is less than 4 * 4 = 16, so the left is known by fewer.
    // The products are 64-bit, so they cannot overflow.
    return std::int64_t{left.Fluent} * right.Met < std::int64_t{right.Fluent} * left.Met;
}

} // namespace

ClassFacts MapClassFacts(const ClassData& data, const FactOptions& options) {
    ClassFacts facts;
    // Sized before the threads start, as they assign to elements in place.
    facts.Players.resize(data.PlayerAnswers.size());
    MapEach(data, options, facts.Players);
    facts.Cells = CombineFacts(facts.Players);
    return facts;
}

std::array<ClassFactCell, FactCount> CombineFacts(const std::vector<FactMap>& players) {
    std::array<ClassFactCell, FactCount> cells{};
    for (const FactMap& map : players) {
        for (std::size_t index = 0; index < cells.size(); ++index) {
            const FactState state = map.Facts[index].State;
            // A fact still being learnt adds to Met alone, so Fluent + NeedsWork never exceeds
            // Met.
            cells[index].Met += state != FactState::NeverAsked ? 1 : 0;
            cells[index].Fluent += state == FactState::Fluent ? 1 : 0;
            cells[index].NeedsWork += state == FactState::NeedsWork ? 1 : 0;
        }
    }
    return cells;
}

std::vector<int> HardestFacts(const std::array<ClassFactCell, FactCount>& cells, int count) {
    std::vector<int> facts;
    for (int index = 0; index < FactCount; ++index) {
        const ClassFactCell& cell = cells[static_cast<std::size_t>(index)];
        if (cell.Met > 0 && cell.Fluent < cell.Met) {
            facts.push_back(index);
        }
    }
    const auto harder = [&cells](int left, int right) {
        const ClassFactCell& a = cells[static_cast<std::size_t>(left)];
        const ClassFactCell& b = cells[static_cast<std::size_t>(right)];
        if (a.NeedsWork != b.NeedsWork) {
            return a.NeedsWork > b.NeedsWork;
        }
        // Asked both ways because neither holds for equal shares, such as 1 of 2 and 2 of 4; the
        // lower index then goes first, which leaves no ties.
        if (KnownByFewer(a, b) || KnownByFewer(b, a)) {
            return KnownByFewer(a, b);
        }
        return left < right;
    };
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const std::size_t kept = std::min(facts.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::partial_sort(facts.begin(), facts.begin() + static_cast<std::ptrdiff_t>(kept), facts.end(),
                      harder);
    facts.resize(kept);
    return facts;
}
