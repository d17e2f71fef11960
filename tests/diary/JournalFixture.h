// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

// A real journal file in a fresh folder, written the way the trainer writes it.
class JournalFixture {
public:
    JournalFixture();

    QString Folder() const { return folder_.path(); }
    QString Path() const { return folder_.filePath(QStringLiteral("journal.sqlite3")); }
    std::string PathUtf8() const { return Path().toStdString(); }

    // One run of the player from start to end with these answers (their Run is filled in).
    void Record(const std::string& player, const Moment& start, const Moment& end,
                std::vector<AnswerRecord> answers) const;

private:
    QTemporaryDir folder_;
};

// One run of the player in the journal at the path (UTF-8), written the way the trainer writes
// it; the answers' Run and Player are filled in.
void RecordRun(const std::string& path, const std::string& player, const Moment& start,
               const Moment& end, std::vector<AnswerRecord> answers,
               const std::string& computer = {});

// How the program is called on this platform, as its messages begin.
#ifdef _WIN32
inline const QString ProgramName = QStringLiteral("TrimbolaDiary: ");
#else
inline const QString ProgramName = QStringLiteral("trimbola-diary: ");
#endif

// The file's bytes, empty when it cannot be read.
QByteArray FileBytes(const QString& path);
// The names in a folder, sorted.
QStringList FolderEntries(const QString& folder);
