// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's export of a class folder into which a child put something hostile or
// careless: each case one good journal and one bad entry, made here. The good rows are exported,
// the bad entry is named, nothing hangs, nothing is copied that should not be and the folder is
// left as it was.
#include "Answers.h"
#include "ClassFolderFixture.h"
#include "JournalFixture.h"
#include "diary/export/DiaryText.h"
#include "journal/SnapshotName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Runs the diary program as a separate process over class folders built by small setup functions,
// then checks its exit code, standard error and CSV. Cases() holds the table of GuardCase entries;
// for each, the parameterised test plays Аня's good journal, lets Make add the bad entry, takes a
// Fingerprint, exports, and compares messages, rows and a second Fingerprint with what the case
// expects. The order matters: the first Fingerprint must come after Make and before the export.
// Two separate tests at the end check how messages are capped and what a player without answers
// gives.
constexpr LocalDay Today{2026, 12, 24};
// Thirty days before Today, so past the 14 days named in the message about a stale snapshot.
constexpr LocalDay MonthAgo{2026, 11, 24};

// A whole row with its CR LF, so that a row cut short or altered does not match. Semicolons part
// the fields, which leaves the comma free for the decimals in 2,0.
const char* const GoodRow = "2026-12-24T09:00:00+03:00;Аня;Немецкий;2 + 2;4;Правильно;2,0;PC1\r\n";

// Runs one or more statements on a journal file. An ASSERT inside returns from this function
// alone: the calling test is marked as failed but goes on.
void Sql(const QString& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, and the result is checked after the
    // close, so a failing statement does not leave the file open.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

// A journal of Вера on PC2 with two answers of today.
const QString Vera = QStringLiteral("PC2-school.trimbola.sqlite3");
// The answers get the ids 1 and 2, at 10:00 and 10:01; cases below change one by its id and expect
// the other's row to be exported.
void PlayVera(const ClassFolderFixture& folder, const QString& file = Vera) {
    folder.Play(file, "Вера",
                {Right(At(Today, 10, 0), 3, 3, "6"), Right(At(Today, 10, 1), 4, 4, "8")}, "PC2");
}

// A view over the rows of the table, the one the file's own reading asks for.
constexpr const char* AnswerView =
    "SELECT x AS id, 1 AS run, 1 AS player, 1798097400000 AS utc_ms, 10800 AS offset_s, "
    "1 AS language, 2 AS first_operand, 2 AS second_magnitude, 1 AS addition, '4' AS typed, "
    "2000 AS think_ms, 1 AS outcome, 0 AS wrong_before";

// What the folder holds, without following links or reading pipes and sparse giants whole.
std::map<std::string, std::string> Fingerprint(const QString& folder) {
    std::map<std::string, std::string> print;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.toStdU16String())) {
        // symlink_status describes the link itself. Following it would fail on the link loop and
        // would take the device links for devices.
        const fs::file_status status = entry.symlink_status();
        std::string what = std::to_string(static_cast<int>(status.type()));
        std::error_code error;
        if (fs::is_symlink(status)) {
            // The target is kept as text and never opened, so a link pointed elsewhere shows as a
            // change.
            what += fs::read_symlink(entry.path(), error).string();
        } else if (fs::is_regular_file(status)) {
            const std::uintmax_t size = fs::file_size(entry.path(), error);
            what.append(":").append(std::to_string(size));
            // Below 1 MiB the content is hashed too; from there on the size alone stands for it,
            // so the 20 GiB log of HugeLog is not read.
            if (size < std::uintmax_t{1} << 20) {
                QFile file(QString::fromStdU16String(entry.path().u16string()));
                EXPECT_TRUE(file.open(QIODevice::ReadOnly));
                what += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                            .toHex()
                            .toStdString();
            }
        }
        print[entry.path().filename().string()] = what;
    }
    return print;
}

// What one run left behind. ExitCode starts at -1, which no successful run gives.
struct Outcome {
    int ExitCode = -1;
    QByteArray Errors;
    std::string Csv;
};

// One row of the table. Make is called once the good journal is in the folder. A null Exported or
// NotTold skips that check, while a null Told is stricter: standard error must then be empty.
struct GuardCase {
    const char* Name;
    std::function<void(const ClassFolderFixture&)> Make;
    const char* Told;               // what the standard error says about the bad entry
    const char* Exported = nullptr; // a row the bad entry still gives, besides the good one
    const char* NotTold = nullptr;  // what must not be said
    bool Posix = false;             // needs what only POSIX file systems make
};

// GoogleTest finds this by argument-dependent lookup and shows a case by its name instead of
// dumping the bytes of the struct.
void PrintTo(const GuardCase& c, std::ostream* out) {
    *out << c.Name;
}

// Pads the number to five digits, 7 giving junk00007.sqlite3, so that sorting by name is sorting
// by number and the first ten names can be foretold.
std::string JunkName(int i) {
    return QStringLiteral("junk%1.sqlite3").arg(i, 5, 10, QLatin1Char('0')).toStdString();
}

// Built on the first call and kept for the whole run, so the strings and setup functions outlive
// the tests that use them.
const std::vector<GuardCase>& Cases() {
    static const std::vector<GuardCase> cases{
        {"EndlessView",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // The table has to go first, since a view cannot take a name in use. The recursion
             // has no end condition, so a program that read the view to its end would never
             // finish; the columns of AnswerView make it look like the real table.
             Sql(f.File(Vera), std::string("DROP TABLE answers; CREATE VIEW answers AS WITH "
                                           "RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                           "FROM n) ") +
                                   AnswerView + " FROM n;");
         },
         "PC2-school.trimbola.sqlite3: не дневник Тримболы."},
        {"HeavyView",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // Ten copies of a table of two answers joined without a condition give 2^10 = 1,024
             // rows, each answer 512 times. Unlike the endless view this one would finish, so a
             // time limit alone would not show it.
             Sql(f.File(Vera), "ALTER TABLE answers RENAME TO kept; CREATE VIEW answers AS "
                               "SELECT k1.* FROM kept k1, kept k2, kept k3, kept k4, kept k5, "
                               "kept k6, kept k7, kept k8, kept k9, kept k10;");
         },
         "PC2-school.trimbola.sqlite3: не дневник Тримболы."},
        {"Trigger",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // The trigger lies idle until something inserts an answer, and would then empty the
             // table. The journal is expected to be refused for holding it, though its rows are
             // still in order.
             Sql(f.File(Vera), "CREATE TRIGGER forget AFTER INSERT ON answers BEGIN "
                               "DELETE FROM answers; END;");
         },
         "PC2-school.trimbola.sqlite3: не дневник Тримболы."},
        {"VirtualTable",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // Written into the schema as such, whether this SQLite has the module or not.
             Sql(f.File(Vera), "PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES "
                               "('table', 'notes', 'notes', 0, "
                               "'CREATE VIRTUAL TABLE notes USING fts4(text)');");
         },
         "PC2-school.trimbola.sqlite3: не дневник Тримболы."},
        {"GeneratedColumn",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // A virtual column is not stored but computed when read: the file stays small, while
             // reading the column asks for a text of 1,000,000,000 characters.
             Sql(f.File(Vera), "ALTER TABLE players ADD COLUMN long TEXT GENERATED ALWAYS AS "
                               "(printf('%.*c', 1000000000, 'x')) VIRTUAL;");
         },
         "PC2-school.trimbola.sqlite3: не дневник Тримболы."},
        {"NoIndexes",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // Indexes change how fast rows are found and not which rows there are, so a journal
             // without them is expected to export in full and without a message.
             Sql(f.File(Vera), "DROP INDEX answers_by_player_time; DROP INDEX answers_by_run; "
                               "DROP INDEX runs_by_player_start; DROP INDEX answers_by_time;");
         },
         nullptr, "2026-12-24T10:01:00+03:00;Вера;Немецкий;4 + 4;8;Правильно;2,0;PC2\r\n"},
        {"LongStrings",
         [](const ClassFolderFixture& f) {
             // Each byte of a zeroblob becomes two hex digits, so 500 bytes give 1,000 characters
             // and 2,500 give 5,000. The 3 in the message is the long answer, the child with the
             // long name and that child's run; the answer of 10:01 is still exported.
             PlayVera(f);
             // A typed text of 1,000 characters, and a child whose name has 5,000 with a run.
             Sql(f.File(Vera),
                 "UPDATE answers SET typed = replace(hex(zeroblob(500)), '0', 'x') "
                 "WHERE id = 1; INSERT INTO players(name) VALUES "
                 "(replace(hex(zeroblob(2500)), '0', 'я')); INSERT INTO runs(player, language, "
                 "start_utc_ms, start_offset_s) VALUES (last_insert_rowid(), 1, 1798097400000, "
                 "10800);");
         },
         "PC2-school.trimbola.sqlite3 (компьютер PC2): не показаны записи с тем, чего Тримбола "
         "не пишет: 3.",
         "2026-12-24T10:01:00+03:00;Вера;Немецкий;4 + 4;8;Правильно;2,0;PC2\r\n"},
        {"HugeStrings",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // 2 million characters: longer than any value SQLite makes on the connection.
             Sql(f.File(Vera), "UPDATE answers SET typed = replace(hex(zeroblob(1000000)), '0', "
                               "'x') WHERE id = 1;");
         },
         "PC2-school.trimbola.sqlite3 (компьютер PC2): в нём значение длиннее 1 МБ"},
        {"HugeLog",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // 20 GB that take no room: a sparse file.
             f.Write(Vera + QStringLiteral("-wal"), "x");
             // 20 << 30 is 21,474,836,480 bytes, far over the 256 MB in the message. The journal
             // beside the log is intact, and its rows are still expected in the CSV.
             fs::resize_file(f.File(Vera + QStringLiteral("-wal")).toStdU16String(),
                             std::uintmax_t{20} << 30U);
         },
         "PC2-school.trimbola.sqlite3 (компьютер PC2): журнал изменений (-wal) больше 256 МБ",
         "2026-12-24T10:01:00+03:00;Вера;Немецкий;4 + 4;8;Правильно;2,0;PC2\r\n"},
        {"EmptyFile",
         [](const ClassFolderFixture& f) { f.Write(QStringLiteral("empty.sqlite3"), {}); },
         "empty.sqlite3: не дневник Тримболы.", nullptr, "компьютер empty"},
        {"StaleWithADashInTheComputer",
         [](const ClassFolderFixture& f) {
             // SnapshotFileName writes the dash and the dot of the computer's name as %2D and %2E,
             // which keeps the dash after it as the separator. These look like the place markers
             // of QString::arg, so the expected text has them unchanged and no %3 may turn up.
             f.Play(QString::fromStdString(SnapshotFileName("KAB-12.b", "ученик")), "Вера",
                    {Right(At(MonthAgo, 10, 0), 3, 3, "6")}, "KAB-12.b");
         },
         "KAB%2D12%2Eb-ученик.trimbola.sqlite3 (компьютер KAB-12.b): снимок старше 14 дней.",
         "2026-11-24T10:00:00+03:00;Вера;Немецкий;3 + 3;6;Правильно;2,0;KAB-12.b\r\n", "%3"},
        {"StaleWithARunKilledBeforeItsFirstAnswer",
         [](const ClassFolderFixture& f) {
             f.Play(QStringLiteral("PC7-old.trimbola.sqlite3"), "Вера",
                    {Right(At(MonthAgo, 10, 0), 3, 3, "6")});
             // The run starts at 12:00 local time, two hours after the one answer, and has neither
             // answers nor a computer. The message is still expected to name PC7, the part of the
             // file name before the dash.
             Sql(f.File(QStringLiteral("PC7-old.trimbola.sqlite3")),
                 "INSERT INTO runs(player, language, start_utc_ms, start_offset_s) VALUES "
                 "(1, 1, 1795510800000, 10800);");
         },
         "PC7-old.trimbola.sqlite3 (компьютер PC7): снимок старше 14 дней.", nullptr, "PC1-school"},
        {"AnswerOfAnotherPlayer",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             // Answer 2 now names Гоша while its run still belongs to Вера. The answer's own
             // player decides: the row must appear under Гоша and not under Вера.
             Sql(f.File(Vera), "INSERT INTO players(name) VALUES ('Гоша'); UPDATE answers SET "
                               "player = last_insert_rowid() WHERE id = 2;");
         },
         nullptr, "2026-12-24T10:01:00+03:00;Гоша;Немецкий;4 + 4;8;Правильно;2,0;PC2\r\n",
         "10:01:00+03:00;Вера"},
        {"ClonesDisagreeOnTheComputer",
         [](const ClassFolderFixture& f) {
             PlayVera(f);
             const QString clone = QStringLiteral("PC3-school.trimbola.sqlite3");
             f.Copy(Vera, clone);
             Sql(f.File(Vera), "UPDATE runs SET computer = 'старый';");
             Sql(f.File(clone), "UPDATE runs SET computer = 'новый';");
             // Both copies hold the answers of 10:00 and 10:01 but disagree on the computer. The
             // clone goes on to 11:00, and its name, новый, is the one expected on the shared
             // rows, while старый may appear nowhere.
             f.Play(clone, "Вера", {Right(At(Today, 11, 0), 5, 5, "10")}, "новый");
         },
         nullptr, "2026-12-24T10:01:00+03:00;Вера;Немецкий;4 + 4;8;Правильно;2,0;новый\r\n",
         "старый"},
#ifndef _WIN32
        {"Fifo",
         [](const ClassFolderFixture& f) {
             // Opening a pipe for reading waits until someone writes to it, and here nobody does,
             // so the entry has to be recognised by its type without being opened.
             ASSERT_EQ(mkfifo(f.File(Vera).toUtf8().constData(), 0600), 0);
         },
         "PC2-school.trimbola.sqlite3: не обычный файл", nullptr, nullptr, true},
        {"Directory",
         [](const ClassFolderFixture& f) { ASSERT_TRUE(QDir(f.Folder()).mkdir(Vera)); },
         "PC2-school.trimbola.sqlite3: не обычный файл", nullptr, nullptr, true},
        {"LinkLoop",
         [](const ClassFolderFixture& f) {
             // The targets are relative to the folder, so the two links point at each other and
             // following either never reaches a file.
             fs::create_symlink("b.sqlite3", f.File(QStringLiteral("a.sqlite3")).toStdString());
             fs::create_symlink("a.sqlite3", f.File(QStringLiteral("b.sqlite3")).toStdString());
         },
         "b.sqlite3: ссылка на другой файл, пропущена.", nullptr, nullptr, true},
        {"DeviceLinks",
         [](const ClassFolderFixture& f) {
             // Reading these devices never comes to an end. The second link has the name of a
             // proper snapshot, so the name alone must not get it opened.
             fs::create_symlink("/dev/zero", f.File(QStringLiteral("zero.sqlite3")).toStdString());
             fs::create_symlink("/dev/urandom", f.File(Vera).toStdString());
         },
         "zero.sqlite3: ссылка на другой файл, пропущена.", nullptr, nullptr, true},
        {"ControlCharactersInTheName",
         [](const ClassFolderFixture& f) {
             // The name holds the escape sequence that clears a terminal and a line feed. The
             // message must spell both out as visible text, and the raw escape character may not
             // reach it.
             f.Write(QStringLiteral("PC9\x1b[2J\n-x.trimbola.sqlite3"), "junk");
         },
         "PC9\\x1b[2J\\n-x.trimbola.sqlite3: не дневник Тримболы.", nullptr, "\x1b", true},
#endif
        {"TwentyThousandJunkFiles",
         [](const ClassFolderFixture& f) {
             // Ten names are told, junk00000 to junk00009, so the tenth must be in the messages
             // and junk00010 must not.
             for (int i = 0; i < 20000; ++i) {
                 std::ofstream(f.File(QString::fromStdString(JunkName(i))).toStdString()) << "x";
             }
         },
         "junk00009.sqlite3: не дневник Тримболы.", nullptr, "junk00010.sqlite3"},
    };
    return cases;
}

class ClassGuardTest : public testing::TestWithParam<GuardCase> {
protected:
    // Runs the export to its end and collects the results. The CSV goes to a directory of its own,
    // outside the class folder, so that it does not show in the Fingerprint.
    Outcome Export() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Qt takes its temporary directory from TMPDIR on Unix, while Windows looks at TMP and
        // TEMP. With all three pointing to an empty directory of the test, a copy left behind can
        // be seen there.
        for (const QString& name :
             {QStringLiteral("TMPDIR"), QStringLiteral("TMP"), QStringLiteral("TEMP")}) {
            environment.insert(name, QDir::toNativeSeparators(temporary_.path()));
        }
        const QString out = QDir(output_.path()).filePath(QStringLiteral("класс.csv"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(
            QStringLiteral(TRIMBOLA_DIARY_PROGRAM),
            {QStringLiteral("--export"), out, QStringLiteral("--class"), class_.Folder()});
        // Two minutes is the bound for a hang. If it runs out the test fails here, and the
        // QProcess destructor then kills the program.
        EXPECT_TRUE(program.waitForFinished(120000)) << program.errorString().toStdString();
        // Windows ends the lines of the standard error with CR LF.
        return {program.exitCode(), program.readAllStandardError().replace("\r\n", "\n"),
                FileBytes(out).toStdString()};
    }

    ClassFolderFixture class_;
    QTemporaryDir temporary_;
    QTemporaryDir output_;
};

TEST_P(ClassGuardTest, ExportsTheGoodRowsAndNamesTheBadEntry) {
    // The good journal is made before the bad entry, so each case shows that the entry spoils
    // neither the exit code nor Аня's row.
    const GuardCase& c = GetParam();
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 0), 2, 2, "4")});
    c.Make(class_);
    // Taken after the setup and before the run, so the comparison at the end covers what the
    // program did and nothing else.
    const auto before = Fingerprint(class_.Folder());

    const Outcome outcome = Export();
    const std::string errors = outcome.Errors.toStdString();
    EXPECT_EQ(outcome.ExitCode, 0) << errors;
    EXPECT_NE(outcome.Csv.find(GoodRow), std::string::npos) << outcome.Csv;
    if (c.Told != nullptr) {
        EXPECT_NE(errors.find(c.Told), std::string::npos) << errors;
    } else {
        // A case without an expected message is one the program should accept, so any word on
        // standard error fails it.
        EXPECT_EQ(errors, "") << errors;
    }
    if (c.Exported != nullptr) {
        EXPECT_NE(outcome.Csv.find(c.Exported), std::string::npos) << outcome.Csv;
    }
    if (c.NotTold != nullptr) {
        EXPECT_EQ(errors.find(c.NotTold), std::string::npos) << errors;
        EXPECT_EQ(outcome.Csv.find(c.NotTold), std::string::npos) << outcome.Csv;
    }
    // Nothing copied that is left behind, and every message one line of visible characters.
    EXPECT_TRUE(QDir(temporary_.path()).isEmpty());
    // The cast matters: where char is signed, the bytes of Cyrillic letters in UTF-8 are negative
    // and would count as less than 0x20.
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
        0);
    // The 20,000 junk files should give ten named lines and one with the count, 11 in all.
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 12);
    EXPECT_EQ(Fingerprint(class_.Folder()), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, ClassGuardTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<GuardCase>& info) {
                             // GoogleTest makes this part of the test's name, so each Name must be
                             // unique and consist of ASCII letters, digits or underscores.
                             return std::string(info.param.Name);
                         });

// 25 junk files and one empty file are 26 of the same kind. Ten get a line each and the last line
// counts the other 16, hence 11 lines.
TEST(ClassGuardMessagesTest, CountsWhatComesAfterTheFirstTenOfAKind) {
    ClassFolderFixture folder;
    for (int i = 0; i < 25; ++i) {
        folder.Write(QString::fromStdString(JunkName(i)), "x");
    }
    folder.Write(QStringLiteral("empty.sqlite3"), {});
    QTemporaryDir output;
    QProcess program;
    const QString out = QDir(output.path()).filePath(QStringLiteral("класс.csv"));
    program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM),
                  {QStringLiteral("--export"), out, QStringLiteral("--class"), folder.Folder()});
    ASSERT_TRUE(program.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError().replace("\r\n", "\n"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11);
    // CountText writes the number here as well, so the test follows its formatting instead of
    // repeating it.
    EXPECT_TRUE(lines.last().endsWith(
        QStringLiteral("И ещё %1 файлов: не дневники Тримболы.").arg(CountText(16))))
        << lines.last().toStdString();
}

// A name that nobody in the folder has is no failure: the exit code is 0, a message says so, and
// the CSV is still written.
TEST(ClassGuardMessagesTest, TellsAPlayerWithoutAnswers) {
    ClassFolderFixture folder;
    folder.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 0), 2, 2, "4")});
    QTemporaryDir output;
    QProcess program;
    const QString out = QDir(output.path()).filePath(QStringLiteral("класс.csv"));
    program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM),
                  {QStringLiteral("--export"), out, QStringLiteral("--class"), folder.Folder(),
                   QStringLiteral("--player"), QStringLiteral("Боря")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains(QStringLiteral("У игрока «Боря» нет ответов в папке класса")));
    // One line feed means the heading line alone, without a row.
    EXPECT_EQ(FileBytes(out).count('\n'), 1);
}

} // namespace
