// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExtraSettings.h"

#include <optional>

namespace {

// Moves three separate groups of settings between memory and a RegistryKey that the caller
// supplies: the ExtraSettings fields, the list of dismissed names and the quick limit. Each load
// opens the key without creating it and falls back to a default when a value can't be used, so
// callers get no error. Each save chains its steps with &&, so the first refusal skips the later
// writes, then calls Commit and reports success only if both the writes and the commit succeeded.
constexpr std::uint32_t DwordSize = 4;
constexpr std::uint32_t DefaultQuickSeconds = 6;
constexpr std::uint32_t FewestQuickSeconds = 1;
constexpr std::uint32_t MostQuickSeconds = 30;

constexpr bool IsQuickSeconds(std::uint32_t seconds) {
    return seconds >= FewestQuickSeconds && seconds <= MostQuickSeconds;
}

// Checks kind and size before reading, so a value marked as a DWORD but holding, say, 2 bytes
// counts as missing.
std::optional<std::uint32_t> ExactDword(RegistryKey& key, std::string_view name) {
    const ValueInfo info = key.Query(name);
    if (info.Kind != ValueKind::Dword || info.DataSize != DwordSize) {
        return std::nullopt;
    }
    return key.ReadDword(name);
}

} // namespace

ExtraSettings LoadExtraSettings(RegistryKey& key) {
    ExtraSettings settings;
    if (!key.Open(false)) {
        return settings;
    }
    if (key.Query(ExtraSettingName::Player).Kind == ValueKind::String) {
        settings.Player = key.ReadString(ExtraSettingName::Player).value_or(std::string());
    }
    // Without a usable DWORD the field keeps its initial true; a stored 2 also reads as on, and
    // the next save turns it into 1.
    if (const auto journal = ExactDword(key, ExtraSettingName::Journal)) {
        settings.JournalOn = *journal != 0;
    }
    // These numbers are taken as stored, with no range check, so a save writes back the same
    // number.
    settings.Repeat = ExactDword(key, ExtraSettingName::Repeat).value_or(0);
    settings.Speak = ExactDword(key, ExtraSettingName::Speak).value_or(0);
    settings.SpeakRate = ExactDword(key, ExtraSettingName::SpeakRate).value_or(0);
    settings.KeepDays = ExactDword(key, ExtraSettingName::KeepDays).value_or(0);
    if (key.Query(ExtraSettingName::ClassFolder).Kind == ValueKind::String) {
        settings.ClassFolder =
            key.ReadString(ExtraSettingName::ClassFolder).value_or(std::string());
    }
    return settings;
}

bool SaveExtraSettings(RegistryKey& key, const ExtraSettings& settings) {
    bool written = key.Open(true);
    written = written && key.WriteString(ExtraSettingName::Player, settings.Player);
    written = written && key.WriteDword(ExtraSettingName::Journal, settings.JournalOn ? 1 : 0);
    written = written && key.WriteDword(ExtraSettingName::Repeat, settings.Repeat);
    written = written && key.WriteDword(ExtraSettingName::Speak, settings.Speak);
    written = written && key.WriteDword(ExtraSettingName::SpeakRate, settings.SpeakRate);
    written = written && key.WriteString(ExtraSettingName::ClassFolder, settings.ClassFolder);
    // Written once chosen: a key that never had it stays as it was.
    if (settings.KeepDays != 0 || key.Query(ExtraSettingName::KeepDays).Kind != ValueKind::Absent) {
        // Reached with 0 only when a value is already there, so that going back to 0 overwrites an
        // earlier 365 instead of leaving it in force.
        written = written && key.WriteDword(ExtraSettingName::KeepDays, settings.KeepDays);
    }
    // A file takes the writes only here; what was written before a refusal is put in place too.
    return key.Commit() && written;
}

std::vector<std::string> LoadDismissedSetAside(RegistryKey& key) {
    std::vector<std::string> names;
    if (!key.Open(false) || key.Query(ExtraSettingName::DiaryDismissed).Kind != ValueKind::String) {
        return names;
    }
    const std::string joined =
        key.ReadString(ExtraSettingName::DiaryDismissed).value_or(std::string());
    // A view into joined, which must outlive the loop; the names are copied out.
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t bar = rest.find('|');
        // Skips empty pieces: "a||b" gives "a" and "b". Without a further bar, substr takes all
        // that is left.
        if (const std::string_view name = rest.substr(0, bar); !name.empty()) {
            names.emplace_back(name);
        }
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    return names;
}

bool SaveDismissedSetAside(RegistryKey& key, const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        // An empty list is stored as an empty string, which loads as an empty list again.
        joined += (joined.empty() ? "" : "|") + name;
    }
    const bool written =
        key.Open(true) && key.WriteString(ExtraSettingName::DiaryDismissed, joined);
    return key.Commit() && written;
}

std::uint32_t LoadQuickSeconds(RegistryKey& key) {
    const std::optional<std::uint32_t> seconds =
        key.Open(false) ? ExactDword(key, ExtraSettingName::QuickSeconds) : std::nullopt;
    // A stored 30 is kept, while 0 or 31 gives 6.
    return seconds && IsQuickSeconds(*seconds) ? *seconds : DefaultQuickSeconds;
}

bool SaveQuickSeconds(RegistryKey& key, std::uint32_t seconds) {
    // The range is tested first, so a refused number neither opens the key nor replaces the stored
    // one.
    const bool written = IsQuickSeconds(seconds) && key.Open(true) &&
                         key.WriteDword(ExtraSettingName::QuickSeconds, seconds);
    return key.Commit() && written;
}
