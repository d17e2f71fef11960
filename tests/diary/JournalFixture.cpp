// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalFixture.h"

#include "journal/Journal.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>

// Records runs into journal files for the tests and reads files and folders back for comparison.
// Record passes the fixture's path to RecordRun, which opens the journal, starts a run, stores the
// answers, ends the run and closes the journal on return.
JournalFixture::JournalFixture() {
    EXPECT_TRUE(folder_.isValid());
}

void JournalFixture::Record(const std::string& player, const Moment& start, const Moment& end,
                            std::vector<AnswerRecord> answers) const {
    RecordRun(PathUtf8(), player, start, end, std::move(answers));
}

void RecordRun(const std::string& path, const std::string& player, const Moment& start,
               const Moment& end, std::vector<AnswerRecord> answers, const std::string& computer) {
    const auto journal = Journal::Open(path, JournalAccess::Record);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    const std::optional<std::int64_t> run = journal->StartRun({start, player, 1, computer});
    ASSERT_TRUE(run) << journal->Message();
    // The caller's run number and player are replaced with those of the new run; the vector is the
    // function's own copy.
    for (AnswerRecord& answer : answers) {
        answer.Run = *run;
        answer.Player = player;
        ASSERT_TRUE(journal->RecordAnswer(answer)) << journal->Message();
    }
    ASSERT_TRUE(journal->EndRun(*run, end)) << journal->Message();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden and system entries are included so that leftovers show, and sorting by name makes two
// listings comparable.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
