// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's command line: what it writes, its exit codes and its messages.
#include "SmallJournal.h"
#include "journal/Journal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Starts the built diary program as a child process and judges it from outside, by its exit code,
// its two output streams and the files it leaves. The fixture records a small journal for each
// test; most tests copy it into a folder of its own, pass arguments to Run and check the export
// and the folder afterwards. The failure suite runs one test body over a table of cases whose
// names select the arguments. Exit code 1 goes with a journal or file that cannot be used, 2 with
// a command line that is refused.
struct Outcome {
    int ExitCode = -1;
    QString Errors;
    QString Output;
};

class DiaryProgramTest : public testing::Test {
protected:
    void SetUp() override { RecordSmallJournal(journal_); }

    // Blocks until the program ends, for at most 60 seconds, and decodes both streams as UTF-8.
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
    // exit status is checked apart from the code, so that a crash is not read as an ordinary exit.
    Outcome Run(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError()),
                QString::fromUtf8(program.readAllStandardOutput())};
    }

    QString Out(const QString& name) const { return QDir(output_.path()).filePath(name); }

    // The journal alone in a folder of its own, as copied from another computer.
    QString CopiedJournal() const {
        // The name has a space and Cyrillic letters, so the path must survive both the command
        // line and the opening of the file. QFile::copy refuses to overwrite, so a test can call
        // this only once.
        QString copy = QDir(elsewhere_.path()).filePath(QStringLiteral("класс 2б.sqlite3"));
        EXPECT_TRUE(QFile::copy(journal_.Path(), copy));
        return copy;
    }

    JournalFixture journal_;
    QTemporaryDir output_;
    QTemporaryDir elsewhere_;
};

TEST_F(DiaryProgramTest, ExportsACopiedJournalLeavingNothingBesideIt) {
    const QString copy = CopiedJournal();
    const QByteArray before = FileBytes(copy);
    const Outcome outcome = Run({QStringLiteral("--export"), Out(QStringLiteral("все.csv")),
                                 QStringLiteral("--journal"), copy});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(outcome.Errors, QString());
    EXPECT_EQ(FileBytes(Out(QStringLiteral("все.csv"))).toStdString(), SmallJournalCsv);
    // SQLite can put -wal and -shm files beside a database it opens; the copy being the only entry
    // shows that none was left.
    EXPECT_EQ(FolderEntries(elsewhere_.path()), QStringList{QFileInfo(copy).fileName()});
    EXPECT_EQ(FileBytes(copy), before);
}

// A trainer killed while it played: its answers are in the log beside the file, or, in a copy
// of the file alone, missing.
TEST_F(DiaryProgramTest, ExportsACopyWithItsLogWholeAndTellsOfOneWithout) {
    constexpr int Answers = 454;
    const QTemporaryDir live;
    const QString path = QDir(live.path()).filePath(QStringLiteral("journal.sqlite3"));
    const QString copy = QDir(elsewhere_.path()).filePath(QStringLiteral("journal.sqlite3"));
    const QTemporaryDir alone;
    const QString copyAlone = QDir(alone.path()).filePath(QStringLiteral("journal.sqlite3"));
    {
        // The journal stays open for the whole block. When the last SQLite connection closes, it
        // moves the log into the main file and deletes it, so copies made after the block would no
        // longer look like those of a killed trainer.
        const auto trainer = Journal::Open(path.toStdString(), JournalAccess::Record);
        const auto run = trainer->StartRun({{1'798'000'000'000, 10800}, "Маша", 3});
        ASSERT_TRUE(run) << trainer->Message();
        std::vector<AnswerRecord> answers(Answers);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            answers[i].Run = *run;
            answers[i].Player = "Маша";
            // One answer a second, beginning one second after the run starts: the last, with i =
            // 453, is at 1'798'000'454'000.
            answers[i].Time = {1'798'000'001'000 + static_cast<std::int64_t>(i) * 1000, 10800};
            answers[i].Language = 3;
            answers[i].Asked = {7, 5, false};
            answers[i].Typed = "2";
            answers[i].ThinkMs = 1000;
            answers[i].Outcome = JournalOutcome::Correct;
        }
        ASSERT_TRUE(trainer->RecordAnswers(answers)) << trainer->Message();
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_TRUE(QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        ASSERT_TRUE(QFile::copy(path, copyAlone));
    }
    // Two names, the journal and its log. The list must be the same after the export: the log
    // neither merged away nor joined by a -shm file.
    const QStringList before = FolderEntries(elsewhere_.path());
    Outcome outcome = Run({QStringLiteral("--export"), Out(QStringLiteral("все.csv")),
                           QStringLiteral("--journal"), copy});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    // The header and each row end in CR LF, so 454 answers give 455 line ends; a smaller count
    // would mean that answers in the log were not read.
    EXPECT_EQ(FileBytes(Out(QStringLiteral("все.csv"))).count("\r\n"), Answers + 1);
    EXPECT_EQ(FolderEntries(elsewhere_.path()), before);

    outcome = Run({QStringLiteral("--export"), Out(QStringLiteral("без лога.csv")),
                   QStringLiteral("--journal"), copyAlone});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_TRUE(outcome.Errors.contains(
        QStringLiteral("копия без файла journal.sqlite3-wal: часть ответов может отсутствовать")))
        << outcome.Errors.toStdString();
    EXPECT_EQ(FolderEntries(alone.path()), QStringList{QStringLiteral("journal.sqlite3")});
}

TEST_F(DiaryProgramTest, ExportsOnePlayer) {
    const Outcome outcome =
        Run({QStringLiteral("--export"), Out(QStringLiteral("b.csv")), QStringLiteral("--player"),
             QStringLiteral("Boris"), QStringLiteral("--journal"), CopiedJournal()});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(Out(QStringLiteral("b.csv"))).toStdString(), SmallJournalBorisCsv);
}

// A player without answers gets the header alone, and is told so; that is no failure.
TEST_F(DiaryProgramTest, PlayerWithoutAnswersIsTold) {
    const Outcome outcome =
        Run({QStringLiteral("--export"), Out(QStringLiteral("n.csv")), QStringLiteral("--player"),
             QStringLiteral("Никто"), QStringLiteral("--journal"), CopiedJournal()});
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_TRUE(outcome.Errors.startsWith(ProgramName + QStringLiteral("У игрока «Никто» нет "
                                                                       "ответов в журнале")))
        << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(Out(QStringLiteral("n.csv"))).toStdString(),
              "\xEF\xBB\xBF"
              "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n");
}

// Rows no trainer writes are left out of the file and counted; the rest is exported.
TEST_F(DiaryProgramTest, RowsLeftOutAreCounted) {
    const QString copy = CopiedJournal();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.toUtf8().constData(), &db), SQLITE_OK);
    // Row 4 gets the largest 64-bit think time and row 5 the smallest 64-bit time, so careless
    // arithmetic on either could overflow. The rows are changed with plain SQL on the copy, past
    // the journal's own code.
    EXPECT_EQ(sqlite3_exec(db,
                           "UPDATE answers SET outcome = 4, think_ms = 9223372036854775807 "
                           "WHERE id = 4; UPDATE answers SET utc_ms = -9223372036854775808 "
                           "WHERE id = 5;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const Outcome outcome =
        Run({QStringLiteral("--export"), Out(QStringLiteral("b.csv")), QStringLiteral("--player"),
             QStringLiteral("Boris"), QStringLiteral("--journal"), copy});
    EXPECT_EQ(outcome.ExitCode, 0);
    // Windows may end a line of error text with CR LF, so the CR is dropped to compare one text
    // everywhere. remove() changes the string it is called on, hence the copy. The count of rows
    // left out must come first, then the notice about the header.
    EXPECT_EQ(QString(outcome.Errors).remove(QLatin1Char('\r')),
              ProgramName +
                  QStringLiteral("2 записи журнала не выгружены: они "
                                 "повреждены.\n") +
                  ProgramName + QStringLiteral("У игрока «Boris» нет ответов в журнале ") +
                  QDir::toNativeSeparators(copy) +
                  QStringLiteral(": записана только строка заголовка.\n"));
}

#ifndef _WIN32
// The trainer's own journal where the trainer keeps it; on Windows that folder is the user's
// and is not redirected for a test.
TEST_F(DiaryProgramTest, ExportsTheLocalJournal) {
    QTemporaryDir data;
    const QString folder = QDir(data.path()).filePath(QStringLiteral("Vexmoor/Trimbola"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(
        QFile::copy(journal_.Path(), QDir(folder).filePath(QStringLiteral("journal.sqlite3"))));
    // Starts from the full system environment and replaces one variable, so the program keeps
    // whatever else it needs to start. With no --journal given, XDG_DATA_HOME leads it to the
    // folder made above.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const Outcome outcome =
        Run({QStringLiteral("--export"), Out(QStringLiteral("local.csv"))}, environment);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(Out(QStringLiteral("local.csv"))).toStdString(), SmallJournalCsv);
}

// XDG_DATA_HOME points to an empty folder. Looking for a journal must create neither a journal nor
// the folders that would hold it, and no export file may be left behind.
TEST_F(DiaryProgramTest, NoLocalJournalIsTold) {
    QTemporaryDir data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const Outcome outcome =
        Run({QStringLiteral("--export"), Out(QStringLiteral("local.csv"))}, environment);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_TRUE(outcome.Errors.contains(QStringLiteral("Vexmoor/Trimbola/journal.sqlite3")))
        << outcome.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("local.csv"))));
    EXPECT_TRUE(FolderEntries(data.path()).isEmpty());
}
#endif

struct FailureCase {
    const char* Name;
    int ExitCode;
    const char* Told; // a part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would show the struct as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.Name;
}

class DiaryProgramFailureTest : public DiaryProgramTest,
                                public testing::WithParamInterface<FailureCase> {
protected:
    // The arguments of each case; an earlier export lies where the new one would go.
    QStringList Arguments() {
        const QString name = QString::fromUtf8(GetParam().Name);
        const QString earlier = Out(QStringLiteral("earlier.csv"));
        if (name == QStringLiteral("missing_journal")) {
            return {QStringLiteral("--export"), earlier, QStringLiteral("--journal"),
                    QDir(elsewhere_.path()).filePath(QStringLiteral("нет.sqlite3"))};
        }
        if (name == QStringLiteral("damaged_journal")) {
            const QString damaged = QDir(elsewhere_.path()).filePath(QStringLiteral("j.sqlite3"));
            QFile file(damaged);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // 8192 equal bytes have no SQLite header, so the file exists and can be opened but is
            // no database. The QFile closes on return, before the program runs.
            file.write(QByteArray(8192, '\x5A'));
            return {QStringLiteral("--export"), earlier, QStringLiteral("--journal"), damaged};
        }
        if (name == QStringLiteral("file_not_writable")) {
            // A folder where the file's folder should be: refused even for root.
            QFile blocker(Out(QStringLiteral("blocker")));
            EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
            // blocker is an empty plain file, so no path can lead through it and out.csv cannot be
            // created.
            return {QStringLiteral("--export"), Out(QStringLiteral("blocker/out.csv")),
                    QStringLiteral("--journal"), CopiedJournal()};
        }
        if (name == QStringLiteral("export_onto_the_journal")) {
            const QString copy = CopiedJournal();
            return {QStringLiteral("--export"), copy, QStringLiteral("--journal"), copy};
        }
        if (name == QStringLiteral("export_onto_the_journals_log")) {
            const QString copy = CopiedJournal();
            // CopiedJournal copies no log, so this target does not exist yet. It is refused all
            // the same, and the folder listing in the test would show it if it were created.
            return {QStringLiteral("--export"), copy + QStringLiteral("-wal"),
                    QStringLiteral("--journal"), copy};
        }
        if (name == QStringLiteral("unknown_option")) {
            return {QStringLiteral("--export"), earlier, QStringLiteral("--everything")};
        }
        // stray_argument is not compared by name: whatever is not matched above ends here, so a
        // new case needs a branch of its own.
        return {QStringLiteral("--export"), earlier, QStringLiteral("stray")};
    }
};

TEST_P(DiaryProgramFailureTest, ExitsNonZeroWithAMessageAndKeepsEverything) {
    QFile earlier(Out(QStringLiteral("earlier.csv")));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier export");
    earlier.close();
    // Arguments() creates files in elsewhere_, so it must run before the listing is taken, or the
    // last comparison would fail on the test's own files.
    const QStringList arguments = Arguments();
    const QStringList journalFolder = FolderEntries(elsewhere_.path());
    const Outcome outcome = Run(arguments);
    EXPECT_EQ(outcome.ExitCode, GetParam().ExitCode);
    EXPECT_TRUE(outcome.Errors.startsWith(ProgramName)) << outcome.Errors.toStdString();
    EXPECT_TRUE(outcome.Errors.contains(QString::fromUtf8(GetParam().Told)))
        << outcome.Errors.toStdString();
    EXPECT_EQ(FileBytes(Out(QStringLiteral("earlier.csv"))), QByteArray("earlier export"));
    EXPECT_EQ(FolderEntries(elsewhere_.path()), journalFolder);
}

// Apart from stray_argument, each name must match a branch of Arguments(). The names keep to
// letters, digits and underscores, which is what GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiaryProgramFailureTest,
    testing::Values(FailureCase{"missing_journal", 1, "нет.sqlite3"},
                    FailureCase{
                        "damaged_journal", 1,
                        "j.sqlite3 не читается: это не дневник Тримболы, или он повреждён."},
                    FailureCase{"file_not_writable", 1, "out.csv"},
                    FailureCase{"export_onto_the_journal", 1, "2б.sqlite3"},
                    FailureCase{"export_onto_the_journals_log", 1, "2б.sqlite3-wal"},
                    FailureCase{"unknown_option", 2, "everything"},
                    FailureCase{"stray_argument", 2, "stray"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.Name; });

TEST_F(DiaryProgramTest, HelpNamesTheOptions) {
    const Outcome outcome = Run({QStringLiteral("--help")});
    EXPECT_EQ(outcome.ExitCode, 0);
    for (const char* option : {"--export", "--player", "--journal"}) {
        EXPECT_TRUE(outcome.Output.contains(QString::fromUtf8(option))) << option;
    }
}

} // namespace
