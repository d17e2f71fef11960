// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's export of a class folder.
#include "Answers.h"
#include "ClassFolderFixture.h"
#include "JournalFixture.h"
#include "diary/export/DiaryCommandLine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts the diary program with real arguments and checks what a caller sees: the exit code, the
// messages and the exact bytes of the CSV. The ClassProgramTest fixture lays out two readable
// snapshots and a broken one, and each of its tests passes arguments to RunDiary and reads the
// file at Out(). Tests that compare the folder before and after take the first state ahead of the
// run. The last test starts no process and calls the command line functions directly.
constexpr LocalDay Today{2026, 12, 24};

// The default of -1 cannot be mistaken for one of the exit codes 0, 1 and 2 expected below.
struct Outcome {
    int ExitCode = -1;
    QString Errors;
};

// Waits up to a minute for the program to end. A timeout marks the test as failed but still
// returns, so the caller's own checks run too.
Outcome
RunDiary(const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
}

class ClassProgramTest : public testing::Test {
protected:
    // PC3 has the name of a snapshot but is no database, so each export of this folder must cope
    // with one unreadable file.
    void SetUp() override {
        class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                    {Right(At(Today, 9, 0), 2, 2, "4")});
        class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Boris",
                    {Right(At(Today, 10, 0), 3, 3, "6")});
        class_.Write(QStringLiteral("PC3-school.trimbola.sqlite3"), "broken");
    }

    // Lies outside the class folder, so that writing the CSV does not alter the checksums of the
    // folder.
    QString Out() const { return QDir(output_.path()).filePath(QStringLiteral("класс.csv")); }

    ClassFolderFixture class_;
    QTemporaryDir output_;
};

// The broken PC3 is named on standard error, yet the exit code stays 0 because the other snapshots
// could be exported.
TEST_F(ClassProgramTest, ExportsTheFolderAndTellsWhatItSkipped) {
    const auto before = class_.Checksums();
    const Outcome outcome =
        RunDiary({QStringLiteral("--export"), Out(), QStringLiteral("--class"), class_.Folder()});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("PC3-school.trimbola.sqlite3")))
        << outcome.Errors.toStdString();
    // The whole file is compared: the UTF-8 byte order mark, the heading, then the rows of both
    // computers in order of time, each ended by CR LF. A row too many or a changed order fails
    // here.
    EXPECT_EQ(FileBytes(Out()).toStdString(),
              "\xEF\xBB\xBF"
              "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд;Компьютер\r\n"
              "2026-12-24T09:00:00+03:00;Аня;Немецкий;2 + 2;4;Правильно;2,0;PC1\r\n"
              "2026-12-24T10:00:00+03:00;Boris;Немецкий;3 + 3;6;Правильно;2,0;PC2\r\n");
    EXPECT_EQ(class_.Checksums(), before);
}

TEST_F(ClassProgramTest, ExportsEveryAnswerOfAJournalCopiedWithItsLog) {
    // CopyLive adds a journal together with its log. Both of Вера's answers must come out, so
    // neither may be lost with what the log holds.
    class_.CopyLive(QStringLiteral("PC4-school.trimbola.sqlite3"), "Вера",
                    {Right(At(Today, 11, 0), 4, 4, "8"), Right(At(Today, 11, 1), 5, 5, "10")});
    const auto before = class_.Checksums();
    const QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables steer the temporary directory on Unix and Windows. The program may work
    // there, but the directory must be empty again when it ends.
    for (const QString& name :
         {QStringLiteral("TMPDIR"), QStringLiteral("TMP"), QStringLiteral("TEMP")}) {
        environment.insert(name, QDir::toNativeSeparators(temporary.path()));
    }
    const Outcome outcome =
        RunDiary({QStringLiteral("--export"), Out(), QStringLiteral("--class"), class_.Folder()},
                 environment);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    // PC4 may not be mentioned at all, since a journal with its log is a normal thing to find and
    // no reason for a warning.
    EXPECT_FALSE(outcome.Errors.contains(QStringLiteral("PC4"))) << outcome.Errors.toStdString();
    const std::string csv = FileBytes(Out()).toStdString();
    // Both rows are searched as one string, so they must stand next to each other and in order of
    // time.
    EXPECT_NE(csv.find("2026-12-24T11:00:00+03:00;Вера;Немецкий;4 + 4;8;Правильно;2,0;PC4\r\n"
                       "2026-12-24T11:01:00+03:00;Вера;Немецкий;5 + 5;10;Правильно;2,0;PC4\r\n"),
              std::string::npos)
        << csv;
    EXPECT_EQ(class_.Checksums(), before);
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

// The filter has to work both ways: Boris is in the file, and Аня, who would be there without
// --player, is not.
TEST_F(ClassProgramTest, ExportsOneChild) {
    const Outcome outcome =
        RunDiary({QStringLiteral("--export"), Out(), QStringLiteral("--class"), class_.Folder(),
                  QStringLiteral("--player"), QStringLiteral("Boris")});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    const QByteArray csv = FileBytes(Out());
    EXPECT_TRUE(csv.contains("Boris"));
    EXPECT_FALSE(csv.contains("Аня"));
}

// Exit code 2 is expected for options that contradict each other, and 1 for a folder that does not
// exist or an output path that is one of the folder's own snapshots.
TEST_F(ClassProgramTest, RefusesWhatCannotBeDone) {
    struct Case {
        QStringList Arguments;
        int ExitCode;
        QString Told;
    };
    const QString snapshot = class_.File(QStringLiteral("PC1-school.trimbola.sqlite3"));
    // Kept because the third case aims the export at this very snapshot. The comparison after the
    // loop shows that the refusal came before anything was written over it.
    const QByteArray snapshotBytes = FileBytes(snapshot);
    const QString missing = QDir(class_.Folder()).filePath(QStringLiteral("нет"));
    for (const Case& c :
         {Case{{QStringLiteral("--export"), Out(), QStringLiteral("--class"), class_.Folder(),
                QStringLiteral("--journal"), snapshot},
               2,
               QStringLiteral("--journal")},
          Case{{QStringLiteral("--export"), Out(), QStringLiteral("--class"), missing}, 1, missing},
          Case{{QStringLiteral("--export"), snapshot, QStringLiteral("--class"), class_.Folder()},
               1,
               snapshot}}) {
        const Outcome outcome = RunDiary(c.Arguments);
        EXPECT_EQ(outcome.ExitCode, c.ExitCode) << c.Arguments.join(' ').toStdString();
        // Paths are expected in the form of the platform, with backslashes on Windows; --journal
        // has no slash and passes through unchanged.
        EXPECT_TRUE(outcome.Errors.contains(QDir::toNativeSeparators(c.Told)))
            << outcome.Errors.toStdString();
        // A refused export must not leave even an empty CSV behind.
        EXPECT_FALSE(QFile::exists(Out()));
    }
    EXPECT_EQ(FileBytes(snapshot), snapshotBytes);
}

TEST(ClassCommandLineTest, ReadsTheFolderAndNeedsNoDisplayToExportIt) {
    const DiaryCommandLine line = ParseDiaryCommandLine(
        {QStringLiteral("trimbola-diary"), QStringLiteral("--class"), QStringLiteral("/srv/2б")});
    EXPECT_TRUE(line.Error.isEmpty());
    EXPECT_EQ(line.Options.Class, QStringLiteral("/srv/2б"));
    // The first --export is the value of --class, a folder of that name, and the second is the
    // option, with a.csv as its file. So this line does export and needs no window.
    const std::vector<const char*> exported{"trimbola-diary", "--class", "--export", "--export",
                                            "a.csv"};
    EXPECT_TRUE(RunsWithoutWindow(static_cast<int>(exported.size()), exported.data()));
    // Here --export is again the value of --class and no option follows, so the window is needed.
    // A plain search of the arguments for --export would get this wrong.
    const std::vector<const char*> shown{"trimbola-diary", "--class", "--export"};
    EXPECT_FALSE(RunsWithoutWindow(static_cast<int>(shown.size()), shown.data()));
}

} // namespace
