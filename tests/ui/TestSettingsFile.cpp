// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/TestSettings.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

// Has to be the path the store itself forms below XDG_CONFIG_HOME, or the tests and the program
// would use different files.
QString FilePath(const QString& folder) {
    return folder + QStringLiteral("/Vexmoor/Trimbola.reg");
}

} // namespace

// Environment variables belong to the whole process, so this object must exist before the store
// looks for its file.
TestSettings::TestSettings() {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
    // The journal too stays in the test's folder.
    qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit());
}

TestSettings::~TestSettings() = default;

void TestSettings::Write(const QStringList& values) const {
    QDir(folder_.path()).mkpath(QStringLiteral("Vexmoor"));
    QFile file(FilePath(folder_.path()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write the test's settings file");
    }
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n") +
                         values.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Plain UTF-8 without a byte-order mark, unlike the store's own files; Stored reads both.
    file.write(text.toUtf8());
}

std::optional<QString> TestSettings::Stored() const {
    QFile file(FilePath(folder_.path()));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The mark at the start decides the encoding; without one, as in a file from Write, the bytes
    // are taken as UTF-8.
    const QByteArray bytes = file.readAll();
    // The store writes UTF-16 with a byte-order mark.
    return QStringDecoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8))
        .decode(bytes);
}

void TestSettings::WriteFile(const QByteArray& bytes, qint64 size) const {
    QDir(folder_.path()).mkpath(QStringLiteral("Vexmoor"));
    QFile file(FilePath(folder_.path()));
    // The order matters: the bytes are written first, then resize lengthens the file behind them.
    // A size below the number of bytes would cut them off.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.resize(size)) {
        qFatal("cannot write the test's settings file");
    }
}

void TestSettings::RefuseWrites() {
    // A folder where the file should be: the store cannot replace it.
    const QString file = FilePath(folder_.path());
    // mkpath cannot make a folder where a file stands, so the file goes first. If there is none,
    // remove fails and that is ignored.
    QFile::remove(file);
    if (!QDir().mkpath(file)) {
        qFatal("cannot put a folder in the settings file's place");
    }
}
