// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AtomicFile.h"
#include "settings/RegDocument.h"
#include "settings/RegistryKey.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The settings key kept in a registry export file, for systems without a registry. Open reads
// the file; the first write after it prepares the file's replacement, so that a place that
// cannot take the file refuses that write, and Commit puts every write since Open in place at
// once, keeping all lines it does not write.
class FileRegistryKey : public RegistryKey {
public:
    static constexpr std::string_view KeyPath = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";
    // Larger files are not read: their values are absent, writes are refused and Open tells why.
    // Room for an export of a whole user's registry; a write that would make the file larger is
    // refused, so the store never writes what it could not read back.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

    explicit FileRegistryKey(std::filesystem::path file, BeforeReplaceHook beforeReplace = {});
    // Commits what is still pending, as far as it can.
    ~FileRegistryKey() override;
    FileRegistryKey(const FileRegistryKey&) = delete;
    FileRegistryKey& operator=(const FileRegistryKey&) = delete;
    FileRegistryKey(FileRegistryKey&&) = delete;
    FileRegistryKey& operator=(FileRegistryKey&&) = delete;

    bool Open(bool create) override;
    std::string OpenProblem() const override { return problem_; }
    ValueInfo Query(std::string_view name) override;
    std::optional<std::uint32_t> ReadDword(std::string_view name) override;
    std::optional<std::string> ReadString(std::string_view name) override;
    bool WriteDword(std::string_view name, std::uint32_t value) override;
    bool WriteString(std::string_view name, std::string_view text) override;
    bool Commit() override;

private:
    std::optional<RegDocument> ReadDocument();
    bool Write(std::string_view name, const RegistryValue& value);
    std::optional<RegistryValue> Find(std::string_view name) const;
    bool PutInPlace();

    std::filesystem::path file_;
    BeforeReplaceHook beforeReplace_;
    std::optional<RegDocument> document_;        // set while the key is open
    std::optional<FileReplacement> replacement_; // from the first write until Commit
    bool changed_ = false;                       // since Open, not yet committed
    std::string problem_;                        // why the last reading found no values
};

// $XDG_CONFIG_HOME/Vexmoor/Trimbola.reg, or under ~/.config when that variable is unset or empty.
std::filesystem::path DefaultSettingsFile();
