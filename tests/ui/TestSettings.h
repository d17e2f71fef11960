// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>

// A settings file of the test's own in a temporary XDG_CONFIG_HOME, written as the store
// reads it.
class TestSettings {
public:
    TestSettings();

    // Each entry is one value line, e.g. Dword("Delay", 1).
    void Write(const QStringList& values) const;
    QString Folder() const { return folder_.path(); }

    static QString Dword(const QString& name, std::uint32_t value);
    static QString Text(const QString& name, const QString& value);

private:
    QTemporaryDir folder_;
};
