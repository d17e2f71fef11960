// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's facts export: the file, the quick limit it takes from the settings, its
// exit codes and its messages.
#include "Answers.h"
#include "ClassFolderFixture.h"
#include "SmallJournal.h"
#include "settings/ExtraSettings.h"
#include "settings/RegistryKey.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the built program with --export-facts and compares the CSV it writes, its exit code and its
// error text with what is expected. Header begins with the UTF-8 byte order mark and opens each
// expected file. The fixture records a small journal and points the program's configuration at an
// empty folder; Export builds the usual arguments, and Run starts the program and waits for it.
// One test changes the stored quick limit between two exports, and the last reads a folder of
// journals instead of one.
constexpr std::string_view Header =
    "\xEF\xBB\xBF"
    "Игрок;Пример;Состояние;Спрошено;Сразу верно;Последний раз;Время (медиана)\r\n";

struct Outcome {
    int ExitCode = -1;
    QString Errors;
};

class FactsProgramTest : public testing::Test {
protected:
    void SetUp() override {
        RecordSmallJournal(journal_);
        // Without this, the quick limit kept by whoever runs the tests could decide which facts
        // count as known. Only the child process gets the variable.
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), settings_.path());
    }

    Outcome Run(QStringList arguments) const {
        QProcess program;
        program.setProcessEnvironment(environment_);
        program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }
    QStringList Export(const QString& file, const QStringList& more = {}) const {
        // The extra arguments come last, so a test can narrow the usual export or add something
        // that makes the command line invalid.
        return QStringList{QStringLiteral("--export-facts"), file, QStringLiteral("--journal"),
                           journal_.Path()} +
               more;
    }
    QString Out(const QString& name) const { return QDir(output_.path()).filePath(name); }

    JournalFixture journal_;
    QTemporaryDir output_;
    QTemporaryDir settings_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(FactsProgramTest, EveryPlayerByPlayerThenFact) {
    const Outcome outcome = Run(Export(Out(QStringLiteral("все.csv"))));
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(outcome.Errors, QString());
    // The name contains a semicolon, quotes and a line break, so the field is quoted and its inner
    // quotes doubled; that break is a bare LF, unlike the CR LF that ends a row. Boris comes
    // first, as Latin letters sort before Cyrillic ones. 7 - 3 stands before 13 - 9 because the
    // operands are ordered as numbers; as text, 13 would come first.
    EXPECT_EQ(FileBytes(Out(QStringLiteral("все.csv"))).toStdString(),
              std::string(Header) +
                  "Boris;2 + 5 = 7;учит;1;1;24.12.2026;3,4\r\n"
                  "\"Аня; \"\"Зайка\"\"\nвторая\";7 - 3 = 4;учит;1;1;24.12.2026;3,4\r\n"
                  "\"Аня; \"\"Зайка\"\"\nвторая\";13 - 9 = 4;ошибка;1;0;24.12.2026;4,0\r\n"
                  "\"Аня; \"\"Зайка\"\"\nвторая\";19 - 19 = 0;учит;1;1;25.12.2026;12,3\r\n");
}

TEST_F(FactsProgramTest, OnePlayerOrTheHeaderAloneAndAMessage) {
    Outcome outcome = Run(Export(Out(QStringLiteral("b.csv")),
                                 {QStringLiteral("--player"), QStringLiteral("Boris")}));
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(Out(QStringLiteral("b.csv"))).toStdString(),
              std::string(Header) + "Boris;2 + 5 = 7;учит;1;1;24.12.2026;3,4\r\n");

    outcome = Run(Export(Out(QStringLiteral("n.csv")),
                         {QStringLiteral("--player"), QStringLiteral("Никто")}));
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(QString(outcome.Errors).remove(QLatin1Char('\r')),
              ProgramName + QStringLiteral("У игрока «Никто» нет ответов в журнале ") +
                  QDir::toNativeSeparators(journal_.Path()) +
                  QStringLiteral(": записана только строка заголовка.\n"));
    EXPECT_EQ(FileBytes(Out(QStringLiteral("n.csv"))).toStdString(), Header);
}

#ifndef _WIN32
// The quick limit the diary keeps decides what is known, as in its window.
TEST_F(FactsProgramTest, TheKeptQuickLimit) {
    constexpr LocalDay Dec26{2026, 12, 26};
    constexpr LocalDay Dec27{2026, 12, 27};
    // 8 + 4 is answered right at once on two days, each time in 5000 ms, so the median is 5,0 and
    // only the quick limit can change the state between the two exports.
    for (const LocalDay day : {Dec26, Dec27}) {
        journal_.Record(
            "Boris", At(day, 9, 0), At(day, 9, 5),
            {Exercise(Answer(At(day, 9, 1), JournalOutcome::Correct, 0, 5000), 1, 8, true, 4)});
    }
    // Both calls write q.csv, so the second also relies on an earlier export being replaced.
    const auto exported = [this] {
        EXPECT_EQ(Run(Export(Out(QStringLiteral("q.csv")),
                             {QStringLiteral("--player"), QStringLiteral("Boris")}))
                      .ExitCode,
                  0);
        return FileBytes(Out(QStringLiteral("q.csv"))).toStdString();
    };
    EXPECT_NE(exported().find("Boris;8 + 4 = 12;знает;2;2;27.12.2026;5,0\r\n"), std::string::npos);

    // SaveQuickSeconds runs in the test's own process, not in the program, so the variable has to
    // be set here as well for both to use one settings folder.
    qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    ASSERT_TRUE(SaveQuickSeconds(*MakeDefaultRegistryKey(), 3));
    qunsetenv("XDG_CONFIG_HOME");
    // The same answers, but 5 seconds is over the limit of 3, so the fact goes from known back to
    // being learnt.
    EXPECT_NE(exported().find("Boris;8 + 4 = 12;учит;2;2;27.12.2026;5,0\r\n"), std::string::npos);
}
#endif

TEST_F(FactsProgramTest, RefusesWhatCannotBeDoneAndKeepsTheEarlierFile) {
    struct Case {
        const char* Name;
        QStringList Arguments;
        int ExitCode;
        QString Told;
    };
    const QString earlier = Out(QStringLiteral("earlier.csv"));
    QFile blocker(Out(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString missing = QDir(output_.path()).filePath(QStringLiteral("нет.sqlite3"));
    // Code 1 is for files that cannot be read or written, 2 for a refused command line. 2027
    // begins on a Friday and has 52 ISO weeks, so its week 53 does not exist.
    const Case cases[] = {
        {"a folder that is a file", Export(Out(QStringLiteral("blocker/out.csv"))), 1,
         QStringLiteral("out.csv")},
        {"onto the journal", Export(journal_.Path()), 1, QStringLiteral("journal.sqlite3")},
        {"onto the journal's log", Export(journal_.Path() + QStringLiteral("-wal")), 1,
         QStringLiteral("journal.sqlite3-wal")},
        {"a missing journal",
         {QStringLiteral("--export-facts"), earlier, QStringLiteral("--journal"), missing},
         1,
         missing},
        {"with the answers' export",
         Export(earlier, {QStringLiteral("--export"), Out(QStringLiteral("a.csv"))}), 2,
         QStringLiteral("--export-facts")},
        {"a week that does not exist",
         Export(earlier, {QStringLiteral("--week"), QStringLiteral("2027-W53")}), 2,
         QStringLiteral("2027-W53")},
        {"a page size that is none",
         Export(earlier, {QStringLiteral("--page"), QStringLiteral("a5")}), 2,
         QStringLiteral("a5")},
        {"without a file", {QStringLiteral("--export-facts")}, 2, QStringLiteral("export-facts")},
    };
    for (const Case& c : cases) {
        // Written anew in each round, so that damage done by one case is not carried into the
        // next.
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier export");
        file.close();
        const QByteArray journal = FileBytes(journal_.Path());
        const Outcome outcome = Run(c.Arguments);
        EXPECT_EQ(outcome.ExitCode, c.ExitCode) << c.Name;
        EXPECT_TRUE(outcome.Errors.startsWith(ProgramName)) << c.Name;
        // Only the missing journal is given as a full path, which the program shows with the
        // system's separators; the other texts hold no slash and stay as they are.
        EXPECT_TRUE(outcome.Errors.contains(QDir::toNativeSeparators(c.Told)))
            << c.Name << ": " << outcome.Errors.toStdString();
        EXPECT_EQ(FileBytes(earlier), QByteArray("earlier export")) << c.Name;
        EXPECT_EQ(FileBytes(journal_.Path()), journal) << c.Name;
        // The case that asks for both exports must write neither file.
        EXPECT_FALSE(QFile::exists(Out(QStringLiteral("a.csv")))) << c.Name;
    }
}

TEST_F(FactsProgramTest, AClassFolderItsChildrenByName) {
    constexpr LocalDay Today{2026, 12, 24};
    ClassFolderFixture folder;
    // Each file holds one child, and Boris, from the second, comes first in the export: rows are
    // ordered by player, not by file.
    folder.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 0), 2, 2, "4")});
    folder.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Boris",
                {Wrong(At(Today, 10, 0), 3, 3), Right(At(Today, 10, 1), 5, 5)});
    const auto before = folder.Checksums();
    const QString out = Out(QStringLiteral("класс.csv"));
    Outcome outcome =
        Run({QStringLiteral("--export-facts"), out, QStringLiteral("--class"), folder.Folder()});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(out).toStdString(), std::string(Header) +
                                                "Boris;3 + 3 = 6;ошибка;1;0;24.12.2026;2,0\r\n"
                                                "Boris;5 + 5 = 10;учит;1;1;24.12.2026;2,0\r\n"
                                                "Аня;2 + 2 = 4;учит;1;1;24.12.2026;2,0\r\n");
    EXPECT_EQ(folder.Checksums(), before);

    // The same target again: the rows of the first export must be gone, leaving the header alone.
    outcome = Run({QStringLiteral("--export-facts"), out, QStringLiteral("--class"),
                   folder.Folder(), QStringLiteral("--player"), QStringLiteral("Вера")});
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("У игрока «Вера» нет ответов в папке")))
        << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(out).toStdString(), Header);

    // A journal inside the class folder is refused as the target, just as the single journal is in
    // the test above.
    const QString snapshot = folder.File(QStringLiteral("PC1-school.trimbola.sqlite3"));
    outcome = Run(
        {QStringLiteral("--export-facts"), snapshot, QStringLiteral("--class"), folder.Folder()});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(folder.Checksums(), before);
}

} // namespace
