// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <optional>

// The settings of the test's own where the store of this platform keeps them: a .reg file in a
// temporary XDG_CONFIG_HOME, or on Windows the user's registry key, emptied before and after.
// A folder of the test's own comes with it either way.
class TestSettings {
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // Each entry is one value line as a .reg file writes it, e.g. Dword("Delay", 1).
    void Write(const QStringList& values) const;
    // What is stored now, as the lines of a .reg file; nothing when nothing is stored.
    std::optional<QString> Stored() const;
    // The settings file's own bytes, made size bytes long by a hole after them: a large file that
    // takes no time to write. Only where the settings are a file.
    void WriteFile(const QByteArray& bytes, qint64 size) const;
    // Makes the store's next save fail from its first write on.
    void RefuseWrites();
    QString Folder() const { return folder_.path(); }

    static QString Dword(const QString& name, std::uint32_t value);
    static QString Text(const QString& name, const QString& value);

private:
    QTemporaryDir folder_;
    bool writesRefused_ = false;
};
