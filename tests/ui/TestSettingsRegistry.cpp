// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegValueLine.h"
#include "settings/RegistryValue.h"
#include "tests/ui/TestSettings.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The parent of the settings key. RefuseWrites and the clean-up after it work on this one, the
// other functions on SettingsKey.
const wchar_t* const VendorKey = L"SOFTWARE\\Vexmoor";
const wchar_t* const SettingsKey = L"SOFTWARE\\Vexmoor\\Trimbola";

// Owns a registry handle and closes it at the end of the scope. Copying is ruled out because two
// owners would close the same handle twice.
class OpenKey {
public:
    explicit OpenKey(HKEY key) : key_(key) {}
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_;
};

// Opens the key if it exists and makes it otherwise; the options count only when it is made. The
// caller owns the handle and hands it to an OpenKey.
HKEY CreateKey(const wchar_t* path, DWORD options) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        qFatal("cannot create the test's registry key");
    }
    return key;
}

// A key that is not there counts as deleted, as on the first run in a fresh account. Any other
// failure ends the program, since old settings would leak into the test.
void DeleteTree(const wchar_t* path) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, path);
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        qFatal("cannot delete the test's registry key");
    }
}

} // namespace

TestSettings::TestSettings() {
    // These tests overwrite the user's own settings: a developer's real ones must not be lost.
    if (qEnvironmentVariable("TRIMBOLA_THROWAWAY_REGISTRY") != QStringLiteral("1")) {
        qFatal("The GUI tests replace HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola; run them in "
               "a throw-away Wine prefix or user account with TRIMBOLA_THROWAWAY_REGISTRY=1.");
    }
    // Must stay below the check above, which ends the program before anything is deleted.
    DeleteTree(SettingsKey);
}

TestSettings::~TestSettings() {
    // After RefuseWrites the volatile vendor key has to go as well; left behind, it would keep
    // later tests from making a lasting settings key.
    DeleteTree(writesRefused_ ? VendorKey : SettingsKey);
}

// Takes the same lines as the file version but parses each into name, type and raw bytes for the
// registry. Values already stored under other names stay.
void TestSettings::Write(const QStringList& values) const {
    const OpenKey key(CreateKey(SettingsKey, REG_OPTION_NON_VOLATILE));
    for (const QString& line : values) {
        const std::optional<RegEntry> entry = ParseValueLine(line.toStdString());
        if (!entry) {
            qFatal("not a value line: %s", qPrintable(line));
        }
        const std::wstring name = QString::fromStdString(entry->Name).toStdWString();
        if (RegSetValueExW(key.get(), name.c_str(), 0, entry->Value.Type, entry->Value.Data.data(),
                           static_cast<DWORD>(entry->Value.Data.size())) != ERROR_SUCCESS) {
            qFatal("cannot write the test's settings");
        }
    }
}

// Rebuilds .reg text from the key so that tests can compare it as they do a file. A missing key
// gives nullopt; a key without values gives the heading alone.
std::optional<QString> TestSettings::Stored() const {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const OpenKey key(opened);
    QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                  "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n");
    // Two steps for each value: the enumeration gives its name, type and size, then a query by
    // name fetches the data into a buffer of that size. The loop ends when the enumeration no
    // longer succeeds, normally past the last value.
    for (DWORD index = 0;; ++index) {
        std::wstring name(16384, L'\0'); // the longest name a value may have
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueW(key.get(), index, name.data(), &nameLength, nullptr, &type, nullptr,
                          &size) != ERROR_SUCCESS) {
            break;
        }
        // nameLength goes in as the room in the buffer and comes back as the name's length without
        // its terminator; resizing drops the padding.
        name.resize(nameLength);
        RegistryValue value{type, std::vector<std::uint8_t>(size)};
        if (RegQueryValueExW(key.get(), name.c_str(), nullptr, nullptr, value.Data.data(), &size) !=
            ERROR_SUCCESS) {
            qFatal("cannot read back a stored value");
        }
        value.Data.resize(size);
        text += QString::fromStdString(
                    FormatValueLine(QString::fromStdWString(name).toStdString(), value)) +
                QStringLiteral("\r\n");
    }
    return text;
}

void TestSettings::RefuseWrites() {
    // Tells the destructor to remove the vendor key and not just the settings key.
    writesRefused_ = true;
    // Under a volatile key no lasting key can be made, so the store cannot open its key.
    DeleteTree(VendorKey);
    // The handle closes when this function returns, but the volatile key itself stays until the
    // destructor deletes it.
    const OpenKey vendor(CreateKey(VendorKey, REG_OPTION_VOLATILE));
}
