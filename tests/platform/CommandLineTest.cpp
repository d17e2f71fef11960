// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"
#include "tests/ui/CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Starts real programs from a command line and judges them by the marker file they leave behind.
// The child runs on its own, so a test first checks that the start succeeded and then polls up to
// ten seconds for the marker. A marker that never appears gives a text of its own, which keeps a
// program that did not run apart from one that ran and wrote nothing.
QString Recorded(const QString& marker) {
    if (!QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000)) {
        return QStringLiteral("<never ran>");
    }
    QFile file(marker);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Received holds one line for each argument that arrived, so "one two" becomes "one\ntwo\n" and no
// arguments give an empty record.
struct ArgumentsCase {
    const char* Name;
    const char* Arguments;
    const char* Received;
};

class CommandLineTest : public testing::TestWithParam<ArgumentsCase> {
protected:
    // A new fixture is built for each case, so a marker left by one case cannot satisfy the wait
    // of the next.
    QTemporaryDir folder_;
};

TEST_P(CommandLineTest, SplitsLikeACommandLineWithoutAShell) {
    const QString marker = folder_.filePath(QStringLiteral("ran"));
    // The quotes keep each path whole even if it has spaces. All three texts go into one arg call,
    // so a percent sign in one of them is not taken for a placeholder.
    const QString line =
        QStringLiteral("\"%1\" \"%2\" %3")
            .arg(QStringLiteral(PRIZE_RECORDER), marker, QString::fromUtf8(GetParam().Arguments));
    ASSERT_TRUE(StartCommandLine(line.toStdString()));
    EXPECT_EQ(Recorded(marker), QString::fromUtf8(GetParam().Received));
}

// A shell would expand $HOME, run id and open a pipe; here those characters must arrive unchanged,
// split at the spaces only.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTest,
                         testing::Values(ArgumentsCase{"None", "", ""},
                                         ArgumentsCase{"Two", "one two", "one\ntwo\n"},
                                         ArgumentsCase{"Quoted", "\"two words\"", "two words\n"},
                                         ArgumentsCase{"ShellCharacters", "$HOME `id` a;b |c >d",
                                                       "$HOME\n`id`\na;b\n|c\n>d\n"},
                                         ArgumentsCase{"Cyrillic", "приз", "приз\n"}),
                         CaseName());

#ifndef Q_OS_WIN
TEST(CommandLine, APathWithSpacesIsTakenWholeWhenItNamesAProgram) {
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Мои игры")));
    const QString program = folder.filePath(QStringLiteral("Мои игры/prize game"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written beside and renamed, so that the file the test waits for is whole when it appears.
    script.write("#!/bin/sh\nd=$(dirname \"$0\")\necho whole > \"$d/ran.part\"\n"
                 "mv \"$d/ran.part\" \"$d/ran\"\n");
    // Closing writes out the buffered script, and Linux refuses to execute a file still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(StartCommandLine(program.toStdString()));
    EXPECT_EQ(Recorded(folder.filePath(QStringLiteral("Мои игры/ran"))), QStringLiteral("whole\n"));
}
#endif

TEST(CommandLine, ReportsAProgramThatCannotStartWithTheSystemsReason) {
    const QTemporaryDir folder;
    // Native separators, because Program is compared with this path as text.
    const QString missing = QDir::toNativeSeparators(folder.filePath(QStringLiteral("missing")));
    const CommandLineStart start = StartCommandLine(missing.toStdString());
    EXPECT_FALSE(start);
    EXPECT_EQ(start.Program, missing);
    EXPECT_FALSE(start.Reason.isEmpty());
    EXPECT_FALSE(StartCommandLine(""));
    EXPECT_FALSE(StartCommandLine("   "));
}

// A program named by an absolute path runs in its own folder, where a game finds its data; the
// recorder writes its relative marker there.
struct FolderCase {
    const char* Name;
    // The path always contains a space, so this decides whether the line can be split inside it.
    bool Quoted;
};

class ProgramFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(ProgramFolderTest, ProgramNamedByAnAbsolutePathStartsInItsFolder) {
    const QTemporaryDir folder;
    const QString games = folder.filePath(QStringLiteral("Мои игры"));
    ASSERT_TRUE(QDir().mkpath(games));
    const QString program = QDir::toNativeSeparators(
        QDir(games).filePath(QFileInfo(QStringLiteral(PRIZE_RECORDER)).fileName()));
    // The recorder is copied so that its folder is one only this test uses; a marker found there
    // shows where the program was started.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRIZE_RECORDER), program));
    const QString line =
        (GetParam().Quoted ? QLatin1Char('"') + program + QLatin1Char('"') : program) +
        QStringLiteral(" ran");
    ASSERT_TRUE(StartCommandLine(line.toStdString()));
    // Given nothing but the marker's name, the recorder leaves an empty file, which equals
    // QString().
    EXPECT_EQ(Recorded(QDir(games).filePath(QStringLiteral("ran"))), QString());
}

INSTANTIATE_TEST_SUITE_P(Lines, ProgramFolderTest,
                         testing::Values(
                             FolderCase { "Quoted", true }
#ifdef Q_OS_WIN
                             // Windows takes an unquoted path with spaces as well.
                             ,
                             FolderCase{"Unquoted", false}
#endif
                             ),
                         CaseName());

} // namespace
