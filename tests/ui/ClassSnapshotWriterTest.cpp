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
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Holds a percent sign and Cyrillic letters, so the cases built on it also check that the name
// survives each conversion between QString, UTF-8 and the file system's own encoding.
const QString Name = QStringLiteral("PC%2D7-Аня.trimbola.sqlite3");

// Gives each test a temporary folder of its own with a journal of 20 answers, a local work folder
// and a class folder. A test builds a writer from Places(), calls WriteBefore() or
// FinishLeftOver(), and then judges the result from outside: by the state file that State() reads
// and by the files left in the two folders. The writer's calls hand back nothing that the tests
// look at.
class ClassSnapshotWriterTest : public testing::Test {
protected:
    ClassSnapshotWriterTest() {
        QDir(dir_.path()).mkpath(QStringLiteral("local"));
        QDir(dir_.path()).mkpath(QStringLiteral("class")); // the teacher's
        // The 20 that ExpectWhole() looks for in most cases; AddAnswers() adds to this number.
        AddAnswers(20);
    }

    // The class folder is the one place that differs from call to call, so two writers built from
    // the same folder share the journal, the work folder and the state file, as two starts of the
    // program do.
    ClassSnapshotWriter::Places Places(const QString& folder) const {
        return {Path(QStringLiteral("journal.sqlite3")), folder, Name,
                Path(QStringLiteral("local")), Path(QStringLiteral("class-snapshot.state"))};
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Folder() const { return Path(QStringLiteral("class")); }

    // Each call opens the journal, starts a run of its own and lets go of the journal on return,
    // so no connection of the test's is open while a writer copies it.
    void AddAnswers(int count) {
        const auto journal = Journal::Open(Path(QStringLiteral("journal.sqlite3")).toStdString(),
                                           JournalAccess::Record);
        const auto run = journal->StartRun({{1000, 0}, "Аня", 3});
        for (int i = 0; i < count; ++i) {
            // answers_ stands still inside the loop and grows after it, so times go on without a
            // gap or a repeat: the first 20 answers get 2000 to 2019, the next 5 get 2020 to 2024.
            journal->RecordAnswer(SampleAnswer(*run, "Аня", 2000 + answers_ + i));
        }
        answers_ += count;
    }

    // Reads the file anew at each call, so a wait that polls it sees the state change under a
    // writer still at work.
    SnapshotState State() const {
        return ReadSnapshotState(Path(QStringLiteral("class-snapshot.state")));
    }

    // The snapshot in the folder, whole, with this many answers.
    static void ExpectWhole(const QString& file, int answers) {
        // A failed ASSERT leaves this helper only; the calling test runs on, already marked as
        // failed.
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        RawDatabase raw(file.toStdString());
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(raw.Number("SELECT count(*) FROM answers"), answers);
    }

    // Hidden files are listed too, so a left-over with a dot in front would show. The order by
    // name lets the result be compared with a written list.
    static QStringList Files(const QString& folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // What the local copies left in the folder on this computer: files and folders alike.
    QStringList LocalEntries() const {
        // The System flag adds what is neither file nor folder, such as a dangling link, and
        // without NoDotAndDotDot the list would never be empty.
        return QDir(Path(QStringLiteral("local")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // A point in time, not a length, so it is taken afresh for each WriteBefore(); one kept from
    // an earlier call would have part of its time used up.
    static auto Soon() {
        return std::chrono::steady_clock::now() + ClassSnapshotWriter::EndDeadline;
    }

    QTemporaryDir dir_;
    int answers_ = 0;
};

} // namespace

TEST_F(ClassSnapshotWriterTest, LandsWholeUnderItsNameAndLeavesNothingElse) {
    // The writer is a temporary, gone at the end of this statement, so what follows sees the state
    // after its destructor as well.
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    EXPECT_EQ(State().State, SnapshotState::Kind::Landed) << State().Message.toStdString();
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
    EXPECT_TRUE(LocalEntries().isEmpty()) << LocalEntries().join(u' ').toStdString();

    AddAnswers(5); // the next run's snapshot replaces it
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 25);
}

TEST_F(ClassSnapshotWriterTest, AFolderTheSystemRefusesIsRecordedAndEndsAtOnce) {
    // A path that leads through a plain file is refused even to root, whom permission bits would
    // not stop.
    QFile file(Path(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString refused = Path(QStringLiteral("file/class"));
    ClassSnapshotWriter(Places(refused)).WriteBefore(Soon());
    const SnapshotState state = State();
    EXPECT_EQ(state.State, SnapshotState::Kind::Failed);
    EXPECT_EQ(state.Folder, refused);
    EXPECT_TRUE(state.Message.contains(refused)) << state.Message.toStdString();
    EXPECT_TRUE(LocalEntries().isEmpty()) << LocalEntries().join(u' ').toStdString();
}

TEST_F(ClassSnapshotWriterTest, AFullFolderKeepsThePreviousSnapshot) {
#ifdef __linux__
    // The size is chosen between the two snapshots: one of 20 answers fits into 256 KB, one of
    // 4020 does not.
    if (::mount("trimbola-full", QFile::encodeName(Folder()).constData(), "tmpfs", 0,
                "size=256k") != 0) {
        GTEST_SKIP() << "no right to mount a small file system here";
    }
    // Runs when the test body ends, early returns included, and so before the fixture removes its
    // temporary folder, which must not have a mount in it by then.
    const auto unmount =
        qScopeGuard([this] { ::umount2(QFile::encodeName(Folder()).constData(), MNT_DETACH); });
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    ASSERT_EQ(State().State, SnapshotState::Kind::Landed);
    // Taken before the journal grows, to compare byte for byte: a count of 20 alone would not show
    // that the file was rewritten.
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
    const QStringList leftOvers = {
        QDir(Folder()).filePath(Name + QStringLiteral(".Ab12Cd")),
        Path(QStringLiteral("local/")) + Name + QStringLiteral(".local-Xy12Zw"),
        Path(QStringLiteral("local/")) + Name + QStringLiteral(".local-Xy12Zw-journal")};
    // Carries the same suffix as the left-over above but another computer's name, so a clean-up
    // that went by the suffix alone would remove it.
    const QString others =
        QDir(Folder()).filePath(QStringLiteral("PC8-Вова.trimbola.sqlite3.Ab12Cd"));
    // And the private folder of the copy this version makes, with its copy and journal.
    const QString privateFolder =
        Path(QStringLiteral("local/")) + Name + QStringLiteral(".local-Qw34Er");
    ASSERT_TRUE(QDir().mkpath(privateFolder));
    for (const QString& name :
         leftOvers + QStringList{others, privateFolder + u'/' + Name,
                                 privateFolder + u'/' + Name + QStringLiteral("-journal")}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a copy");
    }
    // Puts on record what a program that ended in the middle of its copy leaves behind. Temporary
    // holds the bare file name, without the folder.
    SnapshotState pending;
    pending.State = SnapshotState::Kind::Pending;
    pending.Folder = Folder();
    pending.Temporary = (Name + QStringLiteral(".Ab12Cd")).toStdString(); // as it recorded it
    ASSERT_TRUE(WriteSnapshotState(Path(QStringLiteral("class-snapshot.state")), pending));

    ClassSnapshotWriter snapshot(Places(Folder()));
    snapshot.FinishLeftOver();
    // The work may still be running when FinishLeftOver() returns, so the state is polled; the
    // writer is a named object here to stay alive meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return State().State == SnapshotState::Kind::Landed; }));
    // The order is that of the sorting by name: after "PC" the percent sign comes before the digit
    // 8.
    EXPECT_EQ(Files(Folder()), (QStringList{Name, QFileInfo(others).fileName()}));
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
    EXPECT_TRUE(LocalEntries().isEmpty()) << LocalEntries().join(u' ').toStdString();
}

TEST_F(ClassSnapshotWriterTest, ABlockingFolderIsAbandonedAtTheDeadlineAndFinishedOnceBack) {
    BlockingFolder blocking(Folder());
    if (!blocking.Refusal().isEmpty()) {
        GTEST_SKIP() << blocking.Refusal().toStdString();
    }
    // Declared after the blocking folder and therefore destroyed before it.
    ClassSnapshotWriter snapshot(Places(Folder()));
    // Returns at the deadline, however long the folder keeps it (the benchmark prints when).
    snapshot.WriteBefore(std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    // The state file lies outside the class folder, so it can be read while that folder still
    // gives no answer.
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
    // Looks once more because the wait yields just true or false; on a failure this prints the
    // names that are there.
    EXPECT_EQ(Files(Folder()), QStringList{Name});
    ExpectWhole(QDir(Folder()).filePath(Name), 20);
}

// Only the snapshot's own temporary copies are taken for left-overs: never another computer's,
// nor a file a person put there.
TEST(DurableFile, TemporaryNamesAreTheTargetsOwn) {
    // The rule the table pins down is the target's whole name, a dot, then exactly six letters or
    // digits: "Ab12C" has five, "Ab12Cde" seven, "Ab-2Cd" a dash. The row with RandomSuffix() ties
    // the maker of the names to their recogniser; if its form changed alone, left-overs would no
    // longer be found.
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

TEST_F(ClassSnapshotWriterTest, AMissingClassFolderIsNotMadeAndToldAsMissing) {
    // Two levels are missing, and the check below looks at the upper one: had any part of the path
    // been made, that one would exist.
    const QString missing = Path(QStringLiteral("сервер/класс 2б"));
    ClassSnapshotWriter(Places(missing)).WriteBefore(Soon());
    const SnapshotState state = State();
    EXPECT_EQ(state.State, SnapshotState::Kind::Failed);
    EXPECT_EQ(state.Reason, SnapshotState::Why::FolderMissing);
    EXPECT_FALSE(state.HadPrevious);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("сервер"))));
    EXPECT_TRUE(LocalEntries().isEmpty()) << LocalEntries().join(u' ').toStdString();
}

TEST_F(ClassSnapshotWriterTest, AFailureTellsWhetherAnOlderSnapshotIsThere) {
    // A temporary folder that is a file makes every copy fail before it reaches the folder.
    WriteBytes(Path(QStringLiteral("no folder")).toStdString(), "");
    ClassSnapshotWriter::Places failing = Places(Folder());
    // The class folder itself stays in order, so HadPrevious depends on its content alone: the
    // same failure gives false while it is empty and true once a snapshot has landed.
    failing.LocalTemp = Path(QStringLiteral("no folder"));
    ClassSnapshotWriter(failing).WriteBefore(Soon());
    EXPECT_EQ(State().State, SnapshotState::Kind::Failed);
    EXPECT_FALSE(State().HadPrevious);

    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    ASSERT_EQ(State().State, SnapshotState::Kind::Landed);
    ClassSnapshotWriter(failing).WriteBefore(Soon());
    EXPECT_EQ(State().State, SnapshotState::Kind::Failed);
    EXPECT_TRUE(State().HadPrevious);
}

#ifndef _WIN32
// The snapshot is readable by its owner and the folder's group only, whatever the umask.
TEST_F(ClassSnapshotWriterTest, TheSnapshotIsReadableByTheOwnerAndTheGroupOnly) {
    // Each mask tests another slip: 0 takes nothing away, so too wide a mode would show, while 077
    // turns a plain 0640 at creation into 0600 and the group could not read. From the second round
    // on, the snapshot also replaces an older one.
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
        // The mask belongs to the whole process, so it is put back before the first ASSERT, which
        // could leave the test early.
        const mode_t before = ::umask(mask);
        ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
        ::umask(before);
        ASSERT_EQ(State().State, SnapshotState::Kind::Landed) << State().Message.toStdString();
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(Folder()).filePath(Name)).constData(), &status), 0);
        // st_mode also holds the file's type; the mask keeps the nine permission bits.
        EXPECT_EQ(status.st_mode & 0777U, 0640U) << mask;
    }
}

struct PlantedCase {
    const char* Name;
    void (*Plant)(const std::string& at, const std::string& outside);
};

// Without it GoogleTest would print the bytes of the struct, which are pointers here.
void PrintTo(const PlantedCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlantedAtTheNameTest : public ClassSnapshotWriterTest,
                             public testing::WithParamInterface<PlantedCase> {};

// What another account put at the snapshot's name is never written through nor replaced.
TEST_P(PlantedAtTheNameTest, IsLeftAsItIsAndTold) {
    const std::string outside = Path(QStringLiteral("outside")).toStdString();
    WriteBytes(outside, "someone else's");
    const std::string at = QDir(Folder()).filePath(Name).toStdString();
    GetParam().Plant(at, outside);
    struct stat before {};
    // lstat looks at the link itself, so it succeeds on a dangling one too. It also stops the test
    // when nothing was planted, since an ASSERT inside Plant returns from that function only.
    ASSERT_EQ(::lstat(at.c_str(), &before), 0);
    // Compared with itself later rather than with a fixed list, because QDir::Files shows a link
    // to a file but not a folder, a fifo or a dangling link.
    const QStringList files = Files(Folder());
    ClassSnapshotWriter(Places(Folder())).WriteBefore(Soon());
    const SnapshotState state = State();
    EXPECT_EQ(state.State, SnapshotState::Kind::Failed);
    EXPECT_EQ(state.Reason, SnapshotState::Why::NotOurs) << state.Message.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(at.c_str(), &after), 0);
    // The same inode means that no new file was renamed over the planted one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(outside), "someone else's");
    EXPECT_EQ(Files(Folder()), files); // no temporary copy left either
    EXPECT_TRUE(LocalEntries().isEmpty()) << LocalEntries().join(u' ').toStdString();
}

// The kinds go wrong in different ways: a link leads a write elsewhere, a folder cannot be
// replaced by a file, and opening a fifo can wait without end for its other side.
INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedAtTheNameTest,
    testing::Values(
        PlantedCase{"LinkToAFile",
                    [](const std::string& at, const std::string& outside) {
                        ASSERT_EQ(::symlink(outside.c_str(), at.c_str()), 0);
                    }},
        PlantedCase{"DanglingLink",
                    [](const std::string& at, const std::string& outside) {
                        // A check that follows the link finds no file here, although the name is
                        // taken.
                        ASSERT_EQ(::symlink((outside + ".none").c_str(), at.c_str()), 0);
                    }},
        PlantedCase{"Folder", [](const std::string& at,
                                 const std::string&) { ASSERT_EQ(::mkdir(at.c_str(), 0700), 0); }},
        PlantedCase{"Fifo", [](const std::string& at,
                               const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }}),
    [](const testing::TestParamInfo<PlantedCase>& info) { return std::string(info.param.Name); });

// A link planted at the temporary name, in the moment before the copy, is no way in either.
TEST(DurableFile, ALinkAtTheTemporaryNameIsNeverWrittenThrough) {
    const QTemporaryDir dir;
    const std::string outside = dir.filePath(QStringLiteral("outside")).toStdString();
    const std::string from = dir.filePath(QStringLiteral("from")).toStdString();
    const std::string target = dir.filePath(QStringLiteral("target")).toStdString();
    WriteBytes(outside, "keep");
    WriteBytes(from, "new bytes");
    // The suffix is handed to ReplaceWithCopy(), so the temporary name is known beforehand: the
    // target's name with ".Ab12Cd" after it.
    ASSERT_EQ(::symlink(outside.c_str(), (target + ".Ab12Cd").c_str()), 0);
    // An empty text means success, any other one is the failure.
    EXPECT_NE(ReplaceWithCopy(from, target, "Ab12Cd"), "");
    EXPECT_EQ(ReadBytes(outside), "keep");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
    // The same source and target succeed under a free suffix, which shows that the link alone made
    // the first copy fail.
    EXPECT_EQ(ReplaceWithCopy(from, target, "Xy34Zw"), "");
    EXPECT_EQ(ReadBytes(target), "new bytes");
}
#endif
