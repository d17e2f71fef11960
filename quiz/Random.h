// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

// The quiz's pseudo-random source: seeded once per run from the clock, or by a test.
class RandomSource {
public:
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    // Milliseconds since midnight (UTC), as the time of day.
    void SeedFromClock();

    // Uniform over 0..n-1; rejection keeps it free of modulo bias. n must be at least 1.
    int Random(int n);

private:
    std::mt19937 engine_{5489u};
};
