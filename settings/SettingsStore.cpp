// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include "quiz/AppError.h"
#include "quiz/Vocabulary.h"

#include <algorithm>
#include <utility>

namespace {

// Carries the settings between a Settings object and one registry key. Loading opens the key and
// reads each value through a SettingReader, which collects failures for the caller instead of
// stopping at the first. Writing is a sequence: OpenSettingsForWriting, the WriteSetting calls,
// then FinishWriting, which commits them. A failed write throws at once, and firstPending_
// remembers the first value written so that a failed commit can name one too.
constexpr std::int64_t LongestPauseSeconds = 99;

// Reads a value only when it is present with the expected kind; a read that then fails is
// noted, and the field keeps what it had.
class SettingReader {
public:
    explicit SettingReader(RegistryKey& key) : key_(key) {}

    std::optional<std::uint32_t> Dword(std::string_view name) {
        return Read(name, ValueKind::Dword, &RegistryKey::ReadDword);
    }
    std::optional<std::string> String(std::string_view name) {
        return Read(name, ValueKind::String, &RegistryKey::ReadString);
    }
    // Moves the list out, so it is taken once, after the last read.
    std::vector<ValueReadFailure> TakeFailures() { return std::move(failures_); }
    void NoteOpenProblem() {
        if (std::string problem = key_.OpenProblem(); !problem.empty()) {
            // The name stays empty because the problem concerns the key, not one of its values.
            failures_.push_back({{}, std::move(problem)});
        }
    }

private:
    template <typename T>
    std::optional<T> Read(std::string_view name, ValueKind kind,
                          std::optional<T> (RegistryKey::*read)(std::string_view)) {
        // An absent value or one of another kind is no failure: nothing is noted and the caller's
        // field stays as it is.
        if (key_.Query(name).Kind != kind) {
            return std::nullopt;
        }
        auto value = (key_.*read)(name);
        if (!value) {
            const std::string text(name);
            failures_.push_back({text, "Failed to get data for '" + text + "'"});
        }
        return value;
    }

    RegistryKey& key_;
    std::vector<ValueReadFailure> failures_;
};

// Seconds as stored, in 64 bits so that no stored number can overflow the pause.
std::int32_t PauseMilliseconds(std::uint32_t storedSeconds) {
    // Read as signed, so 0xffffffff is -1 and becomes no pause at all; 5 gives 5000 ms and 200 is
    // held to 99000.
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
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::vector<ValueReadFailure> SettingsStore::LoadSettings(Settings& settings) {
    key_->Open(false); // a missing key just leaves every value absent
    SettingReader read(*key_);
    // Has to follow Open, since OpenProblem speaks of the last one.
    read.NoteOpenProblem();
    if (const auto value = read.Dword(SettingName::Language)) {
        // Only the low byte counts: 0x102 reads as 2.
        settings.Language = static_cast<LanguageId>(*value & 0xFF);
    }
    // Runs even when nothing was read, so an unknown language already in settings becomes 0 as
    // well.
    if (!IsLanguage(settings.Language)) {
        settings.Language = 0;
    }
    if (const auto value = read.Dword(SettingName::PrizeEnabled)) {
        settings.PrizeEnabled = *value != 0;
    }
    if (const auto value = read.Dword(SettingName::PrizeGoal)) {
        settings.PrizeGoal = static_cast<std::int32_t>(*value);
    }
    if (auto value = read.String(SettingName::PrizeProgram)) {
        settings.PrizeProgram = std::move(*value);
    }
    if (const auto value = read.Dword(SettingName::Delay)) {
        settings.DelayMs = PauseMilliseconds(*value);
    }
    if (const auto value = read.Dword(SettingName::HiLevel)) {
        settings.HiLevel = static_cast<std::uint8_t>(*value & 0xFF);
    }
    return read.TakeFailures();
}

void SettingsStore::OpenSettingsForWriting() {
    // Forgets a name left behind when an earlier round of writes threw before FinishWriting.
    firstPending_.reset();
    key_->Open(true); // when this fails, the first write reports it
}

void SettingsStore::WriteSettingInteger(std::string_view name, std::int32_t value) {
    // The cast keeps the bits, so a negative number comes back unchanged when it is loaded as
    // signed.
    if (!key_->WriteDword(name, static_cast<std::uint32_t>(value))) {
        ThrowWriteFailure(name);
    }
    NoteWritten(name);
}

void SettingsStore::WriteSettingFlag(std::string_view name, bool value) {
    WriteSettingInteger(name, value ? 1 : 0);
}

void SettingsStore::WriteSettingText(std::string_view name, std::string_view text) {
    if (!key_->WriteString(name, text)) {
        ThrowWriteFailure(name);
    }
    NoteWritten(name);
}

void SettingsStore::NoteWritten(std::string_view name) {
    // Later writes leave the first name in place.
    if (!firstPending_) {
        firstPending_ = std::string(name);
    }
}

void SettingsStore::FinishWriting() {
    // Cleared before the commit, so that the name does not linger if the throw below leaves the
    // function.
    const auto first = std::exchange(firstPending_, std::nullopt);
    // Commit runs in any case, but its failure is reported only when something was written since
    // opening.
    if (!key_->Commit() && first) {
        ThrowWriteFailure(*first);
    }
}
