// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"
#include "diary/figures/ClassData.h"

#include <array>
#include <vector>

// One fact over a class: of the children who met it, how many know it and how many need work.
struct ClassFactCell {
    int Met = 0;
    int Fluent = 0;
    int NeedsWork = 0;
};

struct ClassFacts {
    std::vector<FactMap> Players; // by the class's player index
    std::array<ClassFactCell, FactCount> Cells{};

    const ClassFactCell& Of(const Exercise& fact) const {
        return Cells[static_cast<std::size_t>(FactIndex(fact))];
    }
};

// Every child's map, worked out side by side, and the cells of the class.
ClassFacts MapClassFacts(const ClassData& data, const FactOptions& options);

// The cells of the children's maps.
std::array<ClassFactCell, FactCount> CombineFacts(const std::vector<FactMap>& players);

// The facts the most children need work on, then those the lowest share of the children who
// met them know, then in the order of the list; only facts some child met and not every one
// knows. At most count of them, as FactIndex.
std::vector<int> HardestFacts(const std::array<ClassFactCell, FactCount>& cells, int count = 10);
