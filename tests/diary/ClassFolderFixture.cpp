// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassFolderFixture.h"

#include "JournalFixture.h"
#include "journal/Journal.h"
#include "tests/support/Answers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <utility>

// Builds folders of real journal files for the diary's tests and loads them back. A test fills the
// folder with runs, copies or raw bytes, may take checksums, then loads it and can compare the
// checksums again. Journals are written through the journal code itself, so the loader meets
// genuine database files. Assertions in the helpers end the helper alone, and the calling test
// goes on.
ClassFolderFixture::ClassFolderFixture() {
    EXPECT_TRUE(folder_.isValid());
}

// Goes through UTF-16 so that Cyrillic names don't depend on the system's narrow encoding.
std::filesystem::path ClassFolderFixture::FolderPath() const {
    return {Folder().toStdU16String()};
}

void ClassFolderFixture::Play(const QString& file, const std::string& player,
                              std::vector<AnswerRecord> answers,
                              const std::string& computer) const {
    ASSERT_FALSE(answers.empty());
    // Both moments are copied out before the vector is moved away below.
    const Moment start = answers.front().Time;
    const Moment end = answers.back().Time;
    RecordRun(File(file).toStdString(), player, start, end, std::move(answers), computer);
}

void ClassFolderFixture::Copy(const QString& from, const QString& to) const {
    // Without the flush to disk QFile::copy does: tests copy hundreds.
    std::error_code error;
    // With no copy options this reports an error when the target already exists.
    std::filesystem::copy_file(std::filesystem::path(File(from).toStdU16String()),
                               std::filesystem::path(File(to).toStdU16String()), error);
    ASSERT_FALSE(error) << error.message();
}

void ClassFolderFixture::CopyLive(const QString& file, const std::string& player,
                                  std::vector<AnswerRecord> answers) const {
    // Declared before the journal, so the journal is closed before its folder is deleted.
    const QTemporaryDir elsewhere;
    const QString live = elsewhere.filePath(QStringLiteral("journal.sqlite3"));
    const auto journal = Journal::Open(live.toStdString(), JournalAccess::Record);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    ASSERT_FALSE(answers.empty());
    const std::optional<std::int64_t> run = journal->StartRun({answers.front().Time, player, 1});
    ASSERT_TRUE(run) << journal->Message();
    for (AnswerRecord& answer : answers) {
        answer.Run = *run;
        answer.Player = player;
        ASSERT_TRUE(journal->RecordAnswer(answer)) << journal->Message();
    }
    const QString log = live + QStringLiteral("-wal");
    // The journal has to stay open until both copies are made: when the last connection closes,
    // SQLite normally moves the log into the main file and deletes it.
    ASSERT_GT(QFileInfo(log).size(), 0);
    ASSERT_TRUE(QFile::copy(live, File(file)));
    ASSERT_TRUE(QFile::copy(log, File(file) + QStringLiteral("-wal")));
}

void ClassFolderFixture::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(File(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Two maps are equal only if no file was added, removed or changed, which also catches side files
// SQLite might leave.
QMap<QString, QByteArray> ClassFolderFixture::Checksums() const {
    QMap<QString, QByteArray> sums;
    const QStringList names = QDir(Folder()).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        QFile file(File(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        sums.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

ClassData ClassFolderFixture::Load() const {
    ClassProgress progress;
    ClassLoad load = LoadClassFolder(FolderPath(), 3, progress, {});
    EXPECT_TRUE(load.Data) << load.Error;
    EXPECT_EQ(progress.Done.load(), progress.Total.load());
    // After a failed load an empty result lets the test go on and report its own checks.
    return load.Data ? std::move(*load.Data) : ClassData{};
}

TemporaryFolderAs::TemporaryFolderAs(const QString& folder) {
    // Unix reads TMPDIR, Windows TMP and TEMP. The old value is saved before it is overwritten.
    for (const QByteArray& name :
         {QByteArrayLiteral("TMPDIR"), QByteArrayLiteral("TMP"), QByteArrayLiteral("TEMP")}) {
        before_.insert(name, qgetenv(name.constData()));
        qputenv(name.constData(), QDir::toNativeSeparators(folder).toLocal8Bit());
    }
}

TemporaryFolderAs::~TemporaryFolderAs() {
    for (auto at = before_.cbegin(); at != before_.cend(); ++at) {
        // qgetenv gives an empty array for an unset variable, so empty is restored as unset.
        if (at.value().isEmpty()) {
            qunsetenv(at.key().constData());
        } else {
            qputenv(at.key().constData(), at.value());
        }
    }
}

// The exercise is an addition, and the outcome is set directly: the typed text isn't compared with
// the sum.
AnswerRecord Right(Moment time, int first, int second, const std::string& typed) {
    AnswerRecord answer =
        Exercise(Answer(time, JournalOutcome::Correct, 0, 2000), 1, first, true, second);
    answer.Typed = typed;
    return answer;
}

AnswerRecord Wrong(Moment time, int first, int second, const std::string& typed) {
    AnswerRecord answer = Right(time, first, second, typed);
    answer.Outcome = JournalOutcome::TryAgain;
    return answer;
}
