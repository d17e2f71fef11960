// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Values beside the six of the settings dialog, in the same key. The dialog and its Save never
// touch them; the store keeps them as it keeps every value it does not own.
namespace ExtraSettingName {
inline constexpr std::string_view Player = "Player";   // a string
inline constexpr std::string_view Journal = "Journal"; // a DWORD: 0 switches the journal off
inline constexpr std::string_view Repeat = "Repeat";   // a DWORD
inline constexpr std::string_view Speak = "Speak";     // a DWORD: not 0, the trainer's own voice
// A DWORD: the own voice's pace, 0 normal, 1 slower, 2 faster; any other, normal.
inline constexpr std::string_view SpeakRate = "SpeakRate";
inline constexpr std::string_view ClassFolder = "ClassFolder"; // a string: empty, off
// A DWORD: how many days answers are kept; 0 or missing keeps them all.
inline constexpr std::string_view KeepDays = "KeepDays";
// The diary's own: the set-aside journals whose line was dismissed, file names joined by "|".
inline constexpr std::string_view DiaryDismissed = "DiaryDismissed"; // a string
// The diary's quick limit of a fact's first try, whole seconds 1..30.
inline constexpr std::string_view QuickSeconds = "QuickSeconds"; // a DWORD
} // namespace ExtraSettingName

struct ExtraSettings {
    std::string Player; // empty: the account's name
    bool JournalOn = true;
    std::uint32_t Repeat = 0;
    std::uint32_t Speak = 0;
    std::string ClassFolder;     // where the trainer puts its snapshots; empty: nowhere
    std::uint32_t SpeakRate = 0; // as stored, so that a value of a later version is kept
    std::uint32_t KeepDays = 0;  // as stored: only 365, 730 and 1095 mean anything but "all"
};

// Read after the six, never with them: a value that is missing, of another kind or of another
// size gives its default, and nothing is reported.
ExtraSettings LoadExtraSettings(RegistryKey& key);

// Writes them all at once; false when the key refused them.
bool SaveExtraSettings(RegistryKey& key, const ExtraSettings& settings);

// The file names of the set-aside journals the diary was told to stop mentioning. Written on its
// own, only when the user dismisses one.
std::vector<std::string> LoadDismissedSetAside(RegistryKey& key);
bool SaveDismissedSetAside(RegistryKey& key, const std::vector<std::string>& names);

// The diary's quick limit, written on its own when the user changes it. A value missing, of
// another kind or outside 1..30 gives the default of 6.
std::uint32_t LoadQuickSeconds(RegistryKey& key);
// False when the key refused it or the value lies outside 1..30.
bool SaveQuickSeconds(RegistryKey& key, std::uint32_t seconds);
