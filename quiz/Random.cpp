// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Random.h"

#include <cassert>
#include <chrono>

void RandomSource::SeedFromClock() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    constexpr std::int64_t msPerDay = std::int64_t{24} * 60 * 60 * 1000;
    Seed(static_cast<std::uint32_t>(sinceEpoch.count() % msPerDay));
}

int RandomSource::Random(int n) {
    assert(n >= 1);
    const auto range = static_cast<std::uint32_t>(n);
    // The largest multiple of range that the engine's 32 bits hold; draws above it are redrawn.
    const std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t limit = span - span % range;
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(draw % range);
}
