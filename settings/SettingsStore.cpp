#include "settings/SettingsStore.h"

#include "platform/AppError.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int64_t LongestPauseSeconds = 99;

ValueReadFailure ReadFailure(std::string_view name) {
    return {std::string(name), "Failed to get data for '" + std::string(name) + "'"};
}

// A value is read only when present with the expected type; a read that then fails is
// reported, and the field keeps what it had.
std::optional<std::uint32_t> ReadDwordSetting(RegistryKey& key, std::string_view name,
                                              std::vector<ValueReadFailure>& failures) {
    if (key.Query(name).Kind != ValueKind::Dword) {
        return std::nullopt;
    }
    auto value = key.ReadDword(name);
    if (!value) {
        failures.push_back(ReadFailure(name));
    }
    return value;
}

std::optional<std::string> ReadStringSetting(RegistryKey& key, std::string_view name,
                                             std::vector<ValueReadFailure>& failures) {
    if (key.Query(name).Kind != ValueKind::String) {
        return std::nullopt;
    }
    auto value = key.ReadString(name);
    if (!value) {
        failures.push_back(ReadFailure(name));
    }
    return value;
}

// Seconds as stored, in 64 bits so that no stored number can overflow the pause.
std::int32_t PauseMilliseconds(std::uint32_t storedSeconds) {
    const std::int64_t seconds = static_cast<std::int32_t>(storedSeconds);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, 0, LongestPauseSeconds) *
                                     1000);
}

[[noreturn]] void ThrowWriteFailure(std::string_view name) {
    throw AppError("Failed to set data for '" + std::string(name) + "'");
}

} // namespace

SettingsStore::SettingsStore() : SettingsStore(MakeDefaultRegistryKey()) {}

SettingsStore::SettingsStore(std::unique_ptr<RegistryKey> key) : key_(std::move(key)) {}

SettingsStore::~SettingsStore() = default;

std::vector<ValueReadFailure> SettingsStore::LoadSettings(Settings& settings) {
    std::vector<ValueReadFailure> failures;
    key_->Open(false); // a missing key just leaves every value absent
    if (const auto value = ReadDwordSetting(*key_, "Langwige", failures)) {
        settings.Language = static_cast<LanguageId>(*value & 0xFF);
    }
    if (settings.Language > 3) {
        settings.Language = 0;
    }
    if (const auto value = ReadDwordSetting(*key_, "CheckPrise", failures)) {
        settings.PrizeEnabled = *value != 0;
    }
    if (const auto value = ReadDwordSetting(*key_, "GoodAnswer", failures)) {
        settings.PrizeGoal = static_cast<std::int32_t>(*value);
    }
    if (auto value = ReadStringSetting(*key_, "Prise", failures)) {
        settings.PrizeProgram = std::move(*value);
    }
    if (const auto value = ReadDwordSetting(*key_, "Delay", failures)) {
        settings.DelayMs = PauseMilliseconds(*value);
    }
    if (const auto value = ReadDwordSetting(*key_, "HiLevel", failures)) {
        settings.HiLevel = static_cast<std::uint8_t>(*value & 0xFF);
    }
    return failures;
}

void SettingsStore::OpenSettingsForWriting() {
    key_->Open(true); // when this fails, the first write reports it
}

void SettingsStore::WriteSettingInteger(std::string_view name, std::int32_t value) {
    if (!key_->WriteDword(name, static_cast<std::uint32_t>(value))) {
        ThrowWriteFailure(name);
    }
}

void SettingsStore::WriteSettingFlag(std::string_view name, bool value) {
    WriteSettingInteger(name, value ? 1 : 0);
}

void SettingsStore::WriteSettingText(std::string_view name, std::string_view text) {
    if (!key_->WriteString(name, text)) {
        ThrowWriteFailure(name);
    }
}
