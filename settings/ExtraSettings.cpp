// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExtraSettings.h"

#include <optional>

namespace {

constexpr std::uint32_t DwordSize = 4;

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
    if (const auto journal = ExactDword(key, ExtraSettingName::Journal)) {
        settings.JournalOn = *journal != 0;
    }
    settings.Repeat = ExactDword(key, ExtraSettingName::Repeat).value_or(0);
    settings.Speak = ExactDword(key, ExtraSettingName::Speak).value_or(0);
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
    written = written && key.WriteString(ExtraSettingName::ClassFolder, settings.ClassFolder);
    // A file takes the writes only here; what was written before a refusal is put in place too.
    return key.Commit() && written;
}
