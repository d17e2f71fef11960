// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileRegistryKey.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace {

// Keeps a registry key in an export file. Open parses the file into document_; reads look only
// there, and writes change only that copy until PutInPlace serializes it over the file. Open,
// Commit and the destructor all go through PutInPlace, which acts only when changed_ is set.
// Before a successful Open, reads find nothing and writes are refused.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    // Without a usable HOME, the account's own entry in the user database decides.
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
std::optional<RegDocument> FileRegistryKey::ReadDocument() {
    const FileContents contents = ReadSmallFile(file_, MaxFileBytes);
    problem_.clear();
    if (contents.Status == ReadStatus::TooLarge) {
        problem_ = "The settings file is too large: " + std::to_string(contents.Size) +
                   " bytes, the limit is " + std::to_string(MaxFileBytes);
    }
    // A missing file passes: its empty contents parse to a document without keys, which Open can
    // then fill.
    if (contents.Status != ReadStatus::Read && contents.Status != ReadStatus::Missing) {
        return std::nullopt;
    }
    return RegDocument::Parse(contents.Bytes);
}

FileRegistryKey::~FileRegistryKey() {
    // PutInPlace reads the file again after a failure, outside its own try block, and an exception
    // leaving a destructor would end the program.
    try {
        PutInPlace();
    } catch (...) { // NOLINT(bugprone-empty-catch): nobody is left to tell
    }
}

bool FileRegistryKey::Open(bool create) {
    // Pending writes must reach the file first, since the next line replaces the document that
    // holds them.
    PutInPlace();
    document_ = ReadDocument();
    if (document_ && !document_->HasKey(KeyPath)) {
        if (!create) {
            document_.reset();
            return false;
        }
        document_->AddKey(KeyPath); // the file gets it when the key commits
        changed_ = true;
    }
    return document_.has_value();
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
    // One replacement serves all writes until the commit; if Begin fails, the next write tries
    // again.
    if (!replacement_) {
        replacement_ = FileReplacement::Begin(file_);
    }
    // The write that would make the file too large is the one refused, so that the ones before
    // it are still put in place.
    if (!replacement_ || !replacement_->CanStillReplace() ||
        !document_->Set(KeyPath, name, value, MaxFileBytes)) {
        return false;
    }
    changed_ = true;
    return true;
}

bool FileRegistryKey::Commit() {
    return PutInPlace();
}

bool FileRegistryKey::PutInPlace() {
    // Cleared before the attempt, so a failed commit is not repeated by the destructor. The flag
    // is set only while document_ has a value, which the Serialize call below relies on.
    if (!std::exchange(changed_, false)) {
        replacement_.reset();
        return true;
    }
    // No replacement exists yet when Open merely added the key. A moved-from optional still counts
    // as filled, hence the reset, without which the next write would find a spent replacement.
    auto replacement = replacement_ ? std::move(replacement_) : FileReplacement::Begin(file_);
    replacement_.reset();
    try {
        const std::string bytes = document_->Serialize();
        if (replacement && bytes.size() <= MaxFileBytes &&
            replacement->Commit(bytes, beforeReplace_)) {
            return true;
        }
    } catch (const std::exception&) { // NOLINT(bugprone-empty-catch): reported below
    }
    // Later reads then show the file's values instead of the writes that failed.
    document_ = ReadDocument(); // what the file holds after all
    return false;
}

bool FileRegistryKey::WriteDword(std::string_view name, std::uint32_t value) {
    return Write(name, DwordValue(value));
}

bool FileRegistryKey::WriteString(std::string_view name, std::string_view text) {
    return Write(name, StringValue(text));
}
