// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"
#include "settings/Settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The value names under the key, spelt as they are stored.
namespace SettingName {
inline constexpr std::string_view Language = "Langwige";
inline constexpr std::string_view PrizeEnabled = "CheckPrise";
inline constexpr std::string_view PrizeGoal = "GoodAnswer";
inline constexpr std::string_view PrizeProgram = "Prise";
inline constexpr std::string_view Delay = "Delay"; // whole seconds
inline constexpr std::string_view HiLevel = "HiLevel";
} // namespace SettingName

// A value that was present but could not be read; it kept its default. A key that could not be
// read at all, as a settings file too large to read, gives one with no name.
struct ValueReadFailure {
    std::string ValueName;
    std::string Message; // "Failed to get data for '<name>'"
};

// The six settings under SOFTWARE\Vexmoor\Trimbola of the current user, written once against
// RegistryKey. Nothing is held between a load and a save: the key is opened for each.
class SettingsStore {
public:
    // The platform's own key: the registry on Windows, the .reg file elsewhere.
    SettingsStore();
    explicit SettingsStore(std::unique_ptr<RegistryKey> key);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    // Fills what it can read; every other field keeps the value it had.
    std::vector<ValueReadFailure> LoadSettings(Settings& settings);

    void OpenSettingsForWriting();
    // Each raises AppError "Failed to set data for '<name>'" when the write is refused.
    void WriteSettingInteger(std::string_view name, std::int32_t value);
    void WriteSettingFlag(std::string_view name, bool value);
    void WriteSettingText(std::string_view name, std::string_view text);
    // Puts the values written since OpenSettingsForWriting in place, all at once where the
    // backend allows it; raises the write error of the first of them when that fails. A store
    // that ends without it, as when a failure stops the caller half-way, still puts in place
    // what was written before.
    void FinishWriting();

private:
    void NoteWritten(std::string_view name);

    std::unique_ptr<RegistryKey> key_;
    std::optional<std::string> firstPending_; // the first value written since the key was opened
};
