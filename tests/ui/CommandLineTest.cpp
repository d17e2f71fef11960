// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"
#include "tests/ui/CaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Waits up to ten seconds for the started program to leave its marker file and returns the text in
// it. A program that never ran gives a text of its own, because an empty result is a right answer:
// the case without arguments expects just that.
QString Recorded(const QString& marker) {
    if (!QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000)) {
        return QStringLiteral("<never ran>");
    }
    QFile file(marker);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct ArgumentsCase {
    // CaseName reads this field by its name, and GoogleTest takes only letters, digits and
    // underscores in it, different for each case.
    const char* Name;
    const char* Arguments;
    // The recorder's output, one argument to a line: "one two" has to come back as "one\ntwo\n".
    const char* Received;
};

class CommandLineTest : public testing::TestWithParam<ArgumentsCase> {
protected:
    QTemporaryDir folder_;
};

TEST_P(CommandLineTest, SplitsLikeACommandLineWithoutAShell) {
    const QString marker = folder_.filePath(QStringLiteral("ran"));
    // All three parts go into a single arg() call, which fills the places in one pass; chained
    // calls would also replace a %1 that happened to stand in a path or an argument. The quotes
    // keep paths with spaces whole.
    const QString line =
        QStringLiteral("\"%1\" \"%2\" %3")
            .arg(QStringLiteral(PRIZE_RECORDER), marker, QString::fromUtf8(GetParam().Arguments));
    ASSERT_TRUE(StartCommandLine(line.toStdString()));
    EXPECT_EQ(Recorded(marker), QString::fromUtf8(GetParam().Received));
}

// In ShellCharacters a shell would expand $HOME, run id, and act on the semicolon, pipe and
// redirection. Here the same text has to arrive as five plain arguments.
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
    // Passed on without quotes, the path has a space in the folder's name and another in the
    // program's, so splitting at spaces would look for a program ending in "Мои".
    const QString program = folder.filePath(QStringLiteral("Мои игры/prize game"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written beside and renamed, so that the file the test waits for is whole when it appears.
    script.write("#!/bin/sh\nd=$(dirname \"$0\")\necho whole > \"$d/ran.part\"\n"
                 "mv \"$d/ran.part\" \"$d/ran\"\n");
    // Closed before the start: the text has to leave the buffer, and Linux can refuse to run a
    // file still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(StartCommandLine(program.toStdString()));
    EXPECT_EQ(Recorded(folder.filePath(QStringLiteral("Мои игры/ran"))), QStringLiteral("whole\n"));
}
#endif

TEST(CommandLine, ReportsAProgramThatCannotStart) {
    const QTemporaryDir folder;
    EXPECT_FALSE(StartCommandLine(folder.filePath(QStringLiteral("missing")).toStdString()));
    // Neither an empty line nor one of blanks holds a program name, so both have to be reported as
    // failures and not as a start of nothing.
    EXPECT_FALSE(StartCommandLine(""));
    EXPECT_FALSE(StartCommandLine("   "));
}

} // namespace
