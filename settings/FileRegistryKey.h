// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/AtomicFile.h"
#include "settings/RegDocument.h"
#include "settings/RegistryKey.h"

#include <filesystem>
#include <optional>
#include <string_view>

// The settings key kept in a registry export file, for systems without a registry. Every write
// reads the file afresh and replaces it atomically, keeping all lines it does not write.
class FileRegistryKey : public RegistryKey {
public:
    static constexpr std::string_view KeyPath = "HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola";
    // Larger files count as unreadable: their values are absent and writes are refused.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    explicit FileRegistryKey(std::filesystem::path file, BeforeReplaceHook beforeReplace = {});

    bool Open(bool create) override;
    ValueInfo Query(std::string_view name) override;
    std::optional<std::uint32_t> ReadDword(std::string_view name) override;
    std::optional<std::string> ReadString(std::string_view name) override;
    bool WriteDword(std::string_view name, std::uint32_t value) override;
    bool WriteString(std::string_view name, std::string_view text) override;

private:
    std::optional<RegDocument> ReadDocument() const;
    bool Save(const RegDocument& document) const;
    bool Write(std::string_view name, const RegistryValue& value);
    std::optional<RegistryValue> Find(std::string_view name) const;

    std::filesystem::path file_;
    BeforeReplaceHook beforeReplace_;
    std::optional<RegDocument> document_; // set while the key is open
};

// $XDG_CONFIG_HOME/Vexmoor/Trimbola.reg, or under ~/.config when that variable is unset or empty.
std::filesystem::path DefaultSettingsFile();
