// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileRegistryKey.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

} // namespace

std::filesystem::path DefaultSettingsFile() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path base =
        configHome && *configHome ? std::filesystem::path(configHome) : HomeFolder() / ".config";
    return base / "Vexmoor" / "Trimbola.reg";
}

std::unique_ptr<RegistryKey> MakeDefaultRegistryKey() {
    return std::make_unique<FileRegistryKey>(DefaultSettingsFile());
}

FileRegistryKey::FileRegistryKey(std::filesystem::path file, BeforeReplaceHook beforeReplace)
    : file_(std::move(file)), beforeReplace_(std::move(beforeReplace)) {}

// Nothing when the file exists but cannot be read: writing it then would lose what it holds.
std::optional<RegDocument> FileRegistryKey::ReadDocument() const {
    const FileContents contents = ReadSmallFile(file_, MaxFileBytes);
    if (contents.Status == ReadStatus::Unreadable) {
        return std::nullopt;
    }
    return RegDocument::Parse(contents.Bytes);
}

bool FileRegistryKey::Save(const RegDocument& document) const {
    try {
        return ReplaceFileAtomically(file_, document.Serialize(), beforeReplace_);
    } catch (const std::exception&) {
        return false;
    }
}

bool FileRegistryKey::Open(bool create) {
    document_.reset();
    auto document = ReadDocument();
    if (!document) {
        return false;
    }
    if (!document->HasKey(KeyPath)) {
        if (!create) {
            return false;
        }
        document->AddKey(KeyPath);
        if (!Save(*document)) {
            return false;
        }
    }
    document_ = std::move(document);
    return true;
}

std::optional<RegistryValue> FileRegistryKey::Find(std::string_view name) const {
    return document_ ? document_->Find(KeyPath, name) : std::nullopt;
}

ValueInfo FileRegistryKey::Query(std::string_view name) {
    const auto value = Find(name);
    return value ? InfoOf(*value) : ValueInfo{};
}

std::optional<std::uint32_t> FileRegistryKey::ReadDword(std::string_view name) {
    const auto value = Find(name);
    return value ? DwordOf(*value) : std::nullopt;
}

std::optional<std::string> FileRegistryKey::ReadString(std::string_view name) {
    const auto value = Find(name);
    return value ? StringOf(*value) : std::nullopt;
}

bool FileRegistryKey::Write(std::string_view name, const RegistryValue& value) {
    if (!document_) {
        return false;
    }
    auto document = ReadDocument();
    if (!document) {
        return false;
    }
    document->Set(KeyPath, name, value);
    if (!Save(*document)) {
        return false;
    }
    document_ = std::move(document);
    return true;
}

bool FileRegistryKey::WriteDword(std::string_view name, std::uint32_t value) {
    return Write(name, DwordValue(value));
}

bool FileRegistryKey::WriteString(std::string_view name, std::string_view text) {
    return Write(name, StringValue(text));
}
