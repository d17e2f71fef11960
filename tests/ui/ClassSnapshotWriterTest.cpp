// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's snapshots in a class folder: whole or not at all, a folder that refuses or
// blocks never holding the program, and what an earlier one left finished at the next start.
#include "ui/ClassSnapshotWriter.h"
#include "journal/Journal.h"
#include "platform/DurableFile.h"
#include "platform/SnapshotState.h"
#include "tests/journal/JournalFiles.h"
#include "tests/ui/BlockingFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace {

const QString Name = QStringLiteral("PC%2D7-Аня.trimbola.sqlite3");

class ClassSnapshotWriterTest : public testing::Test {
protected:
    ClassSnapshotWriterTest() {
        QDir(dir_.path()).mkpath(QStringLiteral("local"));
        AddAnswers(20);
    }

    ClassSnapshotWriter::Places Places(const QString& folder) const {
        return {Path(QStringLiteral("journal.sqlite3")), folder, Name,
                Path(QStringLiteral("local")), Path(QStringLiteral("class-snapshot.state"))};
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return Path(QStringLiteral("class")); }

    void AddAnswers(int count) {
        const auto journal = Journal::Open(Path(QStringLiteral("journal.sqlite3")).toStdString(),
                                           JournalAccess::Record);
        const auto run = journal->StartRun({{1000, 0}, "Аня", 3});
        for (int i = 0; i < count; ++i) {
            journal->RecordAnswer(SampleAnswer(*run, "Аня", 2000 + answers_ + i));
        }
        answers_ += count;
    }

    SnapshotState State() const {
        return ReadSnapshotState(Path(QStringLiteral("class-snapshot.state")));
    }

    // The snapshot in the folder, whole, with this many answers.
    static void ExpectWhole(const QString& file, int answers) {
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        RawDatabase raw(file.toStdString());
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.Number("SELECT count(*) FROM answers"), answers);
    }

    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static auto Soon() {
        return std::chrono::steady_clock::now() + ClassSnapshotWriter::EndDeadline;
    }

    QTemporaryDir dir_;
    int answers_ = 0;
};

} // namespace

TEST_F(ClassSnapshotWriterTest, LandsWholeUnderItsNameAndLeavesNothingElse) {
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    EXPECT_EQ(State().State, SnapshotState::Kind::Landed) << State().Message.toStdString();
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
    EXPECT_TRUE(Files(Path(QStringLiteral("local"))).isEmpty());

    AddAnswers(5); // the next run's snapshot replaces it
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 25);
}

TEST_F(ClassSnapshotWriterTest, AFolderTheSystemRefusesIsRecordedAndEndsAtOnce) {
    QFile file(Path(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString refused = Path(QStringLiteral("file/class"));
    ClassSnapshotWriter(Places(refused)).WriteBefore(Soon());
    const SnapshotState state = State();
    EXPECT_EQ(state.State, SnapshotState::Kind::Failed);
    EXPECT_EQ(state.Folder, refused);
    EXPECT_TRUE(state.Message.contains(refused)) << state.Message.toStdString();
    EXPECT_TRUE(Files(Path(QStringLiteral("local"))).isEmpty());
}

TEST_F(ClassSnapshotWriterTest, AFullFolderKeepsThePreviousSnapshot) {
#ifdef __linux__
    QDir().mkpath(Folder());
    if (::mount("trimbola-full", QFile::encodeName(Folder()).constData(), "tmpfs", 0,
                "size=256k") != 0) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    const auto unmount =
        qScopeGuard([this] { ::umount2(QFile::encodeName(Folder()).constData(), MNT_DETACH); });
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    ASSERT_EQ(State().State, SnapshotState::Kind::Landed);
    const QByteArray before = [&] {
        QFile previous(QDir(Folder()).filePath(Name));
        return previous.open(QIODevice::ReadOnly) ? previous.readAll() : QByteArray();
    }();
    AddAnswers(4000); // more than the folder takes
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    EXPECT_EQ(State().State, SnapshotState::Kind::Failed);
    QFile previous(QDir(Folder()).filePath(Name));
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), before);
    ExpectWhole(previous.fileName(), 20);
    EXPECT_EQ(Files(Folder()), QStringList{Name}); // its temporary file is gone
#else
    GTEST_SKIP() << "a small file system is mounted on Linux only";
#endif
}

TEST_F(ClassSnapshotWriterTest, TheNextStartRemovesTheLeftOversAndFinishesTheOwedOne) {
    QDir().mkpath(Folder());
    const QStringList leftOvers = {
        QDir(Folder()).filePath(Name + QStringLiteral(".Ab12Cd")),
        Path(QStringLiteral("local/")) + Name + QStringLiteral(".local-Xy12Zw"),
        Path(QStringLiteral("local/")) + Name + QStringLiteral(".local-Xy12Zw-journal")};
    const QString others =
        QDir(Folder()).filePath(QStringLiteral("PC8-Вова.trimbola.sqlite3.Ab12Cd"));
    for (const QString& name : leftOvers + QStringList{others}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
    }
    SnapshotState pending;
    pending.State = SnapshotState::Kind::Pending;
    pending.Folder = Folder();
    ASSERT_TRUE(WriteSnapshotState(Path(QStringLiteral("class-snapshot.state")), pending));

    ClassSnapshotWriter snapshot(Places(Folder()));
    snapshot.FinishLeftOver();
    EXPECT_TRUE(QTest::qWaitFor([&] { return State().State == SnapshotState::Kind::Landed; }));
    EXPECT_EQ(Files(Folder()), (QStringList{Name, QFileInfo(others).fileName()}));
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
    EXPECT_TRUE(Files(Path(QStringLiteral("local"))).isEmpty());
}

TEST_F(ClassSnapshotWriterTest, ABlockingFolderIsAbandonedAtTheDeadlineAndFinishedOnceBack) {
    BlockingFolder blocking(Folder());
    if (!blocking.Refusal().isEmpty()) {
        GTEST_SKIP() << blocking.Refusal().toStdString();
    }
    ClassSnapshotWriter snapshot(Places(Folder()));
    // Returns at the deadline, however long the folder keeps it (the benchmark prints when).
    snapshot.WriteBefore(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    EXPECT_EQ(State().State, SnapshotState::Kind::Abandoned);
    EXPECT_TRUE(State().Message.contains(Folder()));

    blocking.Release(); // the server is back
    snapshot.FinishLeftOver();
    // The abandoned copy lands first, then the start's own one follows it through the folder
    // under a temporary name: only the end of both leaves the snapshot alone there. Both go
    // through the mount's own server, which a busy machine can keep waiting for seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return State().State == SnapshotState::Kind::Landed &&
                   Files(Folder()) == QStringList{Name};
        },
        30'000));
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
}

// Only the snapshot's own temporary copies are taken for left-overs: never another computer's,
// nor a file a person put there.
TEST(DurableFile, TemporaryNamesAreTheTargetsOwn) {
    const std::string name = "PC7-Аня.trimbola.sqlite3";
    const struct {
        std::string Candidate;
        bool Temporary;
    } cases[] = {
        {name + ".Ab12Cd", true},
        {name + "." + RandomSuffix(), true},
        {name, false},
        {name + ".Ab12C", false},
        {name + ".Ab12Cde", false},
        {name + ".Ab-2Cd", false},
        {name + "-Ab12Cd", false},
        {"PC8-Аня.trimbola.sqlite3.Ab12Cd", false},
        {name + ".Ab12Cd.bak", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsTemporaryOf(c.Candidate, name), c.Temporary) << c.Candidate;
    }
}
