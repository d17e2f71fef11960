// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/reading/ClassFolder.h"
#include "journal/JournalRecords.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

// A class folder in a fresh temporary folder, its journals written the way the trainer writes
// them, one run per call.
class ClassFolderFixture {
public:
    ClassFolderFixture();

    QString Folder() const { return folder_.path(); }
    std::filesystem::path FolderPath() const;
    QString File(const QString& name) const { return folder_.filePath(name); }

    // One run of the player in the file: its answers in order, the run from the first to the
    // last. The computer is recorded in the run when given.
    void Play(const QString& file, const std::string& player, std::vector<AnswerRecord> answers,
              const std::string& computer = {}) const;
    void Copy(const QString& from, const QString& to) const;
    // A journal copied in with its log while its trainer still plays: the answers are in the
    // log only.
    void CopyLive(const QString& file, const std::string& player,
                  std::vector<AnswerRecord> answers) const;
    void Write(const QString& name, const QByteArray& bytes) const;

    // Every file's checksum by name, the hidden ones too.
    QMap<QString, QByteArray> Checksums() const;

    // The folder read and merged, as the diary reads it.
    ClassData Load() const;

private:
    QTemporaryDir folder_;
};

// Temporary files go to the given folder while it lives.
class TemporaryFolderAs {
public:
    explicit TemporaryFolderAs(const QString& folder);
    ~TemporaryFolderAs();
    TemporaryFolderAs(const TemporaryFolderAs&) = delete;
    TemporaryFolderAs& operator=(const TemporaryFolderAs&) = delete;
    TemporaryFolderAs(TemporaryFolderAs&&) = delete;
    TemporaryFolderAs& operator=(TemporaryFolderAs&&) = delete;

private:
    QMap<QByteArray, QByteArray> before_;
};

// An answer at the moment: right at the first try, or wrong with "try again".
AnswerRecord Right(Moment time, int first, int second, const std::string& typed = "10");
AnswerRecord Wrong(Moment time, int first, int second, const std::string& typed = "99");
