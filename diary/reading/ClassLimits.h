// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

// What a file of a class folder may cost the teacher's computer. A class folder is written by
// every child of the class, so each file is read as if it came from a stranger; real journals
// stay far below every figure.
struct ClassReadLimits {
    // Time for one file, from its open to its last row: a journal of a million answers is read
    // in about half a second.
    std::chrono::milliseconds Budget{std::chrono::seconds(20)};
    // The largest -wal copied to the temporary folder: a trainer's log is folded back into its
    // journal every thousand pages, some 4 MB.
    std::uintmax_t LargestLogBytes = std::uintmax_t{256} * 1024 * 1024;
};

// The longest value SQLite makes on a class folder's connection: the longest the trainer
// writes is a player's name of 100 characters.
inline constexpr int LongestValueBytes = 1024 * 1024;
// Longer values are no trainer's: the row is skipped as damaged. The player field takes 100
// characters, the answer box 4, and a computer's name has at most 255.
inline constexpr int LongestNameCharacters = 100;
inline constexpr int LongestTypedCharacters = 16;
inline constexpr int LongestComputerCharacters = 255;
