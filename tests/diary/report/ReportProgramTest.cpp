// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's weekly report: the PDF it writes as poppler's tools read it, its exit codes
// and its messages.
#include "settings/ExtraSettings.h"
#include "settings/RegistryKey.h"
#include "tests/diary/Answers.h"
#include "tests/diary/ClassFolderFixture.h"
#include "tests/diary/JournalFixture.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Outcome = JournalOutcome;
using Fact = struct Exercise;
// The report's week, 2027-W01, runs from Monday 4 January to Sunday 10 January 2027. Dec30 and
// Jan2 fall in the week before it, 28 December to 3 January, while Tuesday and Thursday fall
// inside it.
constexpr LocalDay Dec30{2026, 12, 30};
constexpr LocalDay Jan2{2027, 1, 2};
constexpr LocalDay Tuesday{2027, 1, 5};
constexpr LocalDay Thursday{2027, 1, 7};

struct Ran {
    int ExitCode = -1;
    QString Errors;
};

// A tool's standard output, or the test fails.
QString ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. A tool that is not installed ends here with the process's error in the message, and
    // the caller goes on with empty output.
    EXPECT_TRUE(process.waitForFinished(60000))
        << tool.toStdString() << " " << process.errorString().toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of the PDF without its spaces, which the tool guesses from the glyphs' gaps, in
// the order of reading: each table row from left to right.
QString PdfText(const QString& file) {
    // The layout option keeps table cells of one row on one line, and the dash sends the text to
    // standard output instead of a file.
    QString text = ToolOutput(QStringLiteral("pdftotext"),
                              {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // Line and page breaks go as well, so the whole document becomes one string and a phrase is
    // found even where it runs over cells or lines.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Only for text that PdfText has already stripped: the expected phrase loses its spaces to match
// it, so "7 + 5 = 12" is looked for as "7+5=12". It is taken by value because remove() changes it.
bool Holds(const QString& text, QString expected) {
    return text.contains(expected.remove(u' '));
}

QString PdfInfo(const QString& file, const QString& field) {
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {file});
    // Multiline mode lets ^ and $ match at each line of the output. The colon right after the name
    // keeps "Pages" from matching the "Page size" line. The field goes into the pattern unescaped,
    // so it must be plain text.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field),
                                  QRegularExpression::MultilineOption);
    // A field that is not there gives an empty string, which then fails the caller's comparison.
    return line.match(info).captured(1).trimmed();
}

// Each answer takes 2000 ms of thinking: quick under the limit of 6 seconds that the legend shows
// by default, too slow under the 1 second that one test sets.
AnswerRecord Asked(Moment time, Fact fact, Outcome outcome, int wrongBefore = 0) {
    return Exercise(Answer(time, outcome, wrongBefore, 2000), 1, fact.FirstOperand, fact.Addition,
                    fact.SecondMagnitude);
}

class ReportProgramTest : public testing::Test {
protected:
    // Glibc reads locales from a folder of the test's own, so that no system locale is needed.
    static void SetUpTestSuite() {
        locales_ = std::make_unique<QTemporaryDir>();
        for (const QString& name : {QStringLiteral("ru_RU"), QStringLiteral("en_US")}) {
            QProcess localedef;
            localedef.start(QStringLiteral("localedef"),
                            {QStringLiteral("-i"), name, QStringLiteral("-f"),
                             QStringLiteral("UTF-8"),
                             locales_->filePath(name + QStringLiteral(".UTF-8"))});
            // A QProcess destroyed while its program still runs kills it, so each locale is waited
            // for before the loop goes on.
            localedef.waitForFinished(60000);
        }
    }
    static void TearDownTestSuite() { locales_.reset(); }

    void SetUp() override {
        // Маша: 7 + 5 quick on two days, the second in the week; 9 - 4 missed in it.
        journal_.Record("Маша", At(Jan2, 10, 0), At(Jan2, 10, 10),
                        {Asked(At(Jan2, 10, 1), {7, 5, true}, Outcome::Correct)});
        // Three records but two exercises: the Reveal has one wrong try before it and belongs to
        // the same 9 - 4. So the page shows 2 answers, 50 % right at first and one mistake, in the
        // 25 minutes of the run.
        journal_.Record("Маша", At(Tuesday, 17, 0), At(Tuesday, 17, 25),
                        {Asked(At(Tuesday, 17, 1), {7, 5, true}, Outcome::Correct),
                         Asked(At(Tuesday, 17, 2), {9, 4, false}, Outcome::TryAgain),
                         Asked(At(Tuesday, 17, 3), {9, 4, false}, Outcome::Reveal, 1)});
        journal_.Record("Петя", At(Dec30, 9, 0), At(Dec30, 9, 12),
                        {Asked(At(Dec30, 9, 1), {3, 4, true}, Outcome::Correct)});
        // 3 + 4 is quick on a second day here and so becomes learned within the week. 12 - 5 has a
        // single quick day, which is not enough. Both are right at the first try, hence Thursday's
        // 100 %.
        journal_.Record("Петя", At(Thursday, 9, 0), At(Thursday, 9, 40),
                        {Asked(At(Thursday, 9, 1), {3, 4, true}, Outcome::Correct),
                         Asked(At(Thursday, 9, 2), {12, 5, false}, Outcome::Correct)});
    }

    QString Out(const QString& name = QStringLiteral("неделя.pdf")) const {
        return QDir(output_.path()).filePath(name);
    }

    // Runs the program to its end with a controlled environment and returns its exit code and
    // standard error. The tests read the PDF afterwards from the path they passed in.
    Ran Report(QStringList arguments, const QString& locale = QStringLiteral("ru_RU.UTF-8")) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOCPATH"), locales_->path());
        // Settings come from the test's own folder, so those of the user who runs the tests can't
        // change the report.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings_.path());
        environment.insert(QStringLiteral("LANG"), locale);
        // LC_ALL and LC_PAPER both take precedence over LANG. Left in from the caller's
        // environment, they would decide the paper size instead of the locale under test.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_PAPER"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TRIMBOLA_DIARY_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
        // An exit code means something only after a normal exit, so a crash is reported as such.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

    // The order matters: the test of bad arguments takes the first four items to keep the report
    // and the journal but leave out the week.
    QStringList Week(QStringList more = {}) const {
        return QStringList{QStringLiteral("--report"),  Out(),
                           QStringLiteral("--journal"), journal_.Path(),
                           QStringLiteral("--week"),    QStringLiteral("2027-W01")} +
               more;
    }

    static std::unique_ptr<QTemporaryDir> locales_;
    JournalFixture journal_;
    QTemporaryDir output_;
    // Empty at the start of each test, so the program runs on its default settings unless the test
    // saves some.
    QTemporaryDir settings_;
};

std::unique_ptr<QTemporaryDir> ReportProgramTest::locales_;

TEST_F(ReportProgramTest, WritesAPagePerPlayerWithTheWeeksFigures) {
    const Ran ran = Report(Week());
    // Fatal, because the checks below read the file that a successful run leaves.
    ASSERT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
    EXPECT_EQ(PdfInfo(Out(), QStringLiteral("Pages")), QStringLiteral("2"));
    const QString text = PdfText(Out());
    // The day rows run from Monday to Sunday with a dash for a day without play: Маша's 25 minutes
    // stand second, for Tuesday, and Петя's 100 % fourth, for Thursday.
    for (const QString& expected : {
             QStringLiteral("Маша"),
             QStringLiteral("Петя"),
             QStringLiteral("Неделя 1 (2027-W01): 04.01.2027 – 10.01.2027"),
             QStringLiteral("вт, 05.01"),
             QStringLiteral("Время игры — 25 мин — — — — —"),
             QStringLiteral("Сразу верно — — — 100 % — — —"),
             QStringLiteral("Эта неделя, 04.01–10.01 25 мин 2 50 % 1 1"),
             QStringLiteral("Неделя до неё, 28.12–03.01 10 мин 1 100 % 1 0"),
             QStringLiteral("Выучил(а) за неделю Повторить"),
             QStringLiteral("7 + 5 = 12 9 − 4 = 5 (ошибок: 1)"),
             QStringLiteral("3 + 4 = 7"),
             QStringLiteral("не дольше 6 с"),
             QStringLiteral("Дневник Тримболы · Версия 1.1"),
             QStringLiteral("страница 2 из 2"),
         }) {
        EXPECT_TRUE(Holds(text, expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    // Маша's page comes first, by name.
    EXPECT_LT(text.indexOf(QStringLiteral("Маша")), text.indexOf(QStringLiteral("Петя")));
}

// The diary's quick limit decides what counts as known, and the legend names it.
TEST_F(ReportProgramTest, TheQuickLimitIsTheDiarysOwn) {
    // The setting is saved by the test's own process, which therefore has to look in the folder
    // that Report later gives to the program. The variable is needed for this call only.
    qputenv("XDG_CONFIG_HOME", settings_.path().toLocal8Bit());
    ASSERT_TRUE(SaveQuickSeconds(*MakeDefaultRegistryKey(), 1));
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_EQ(Report(Week()).ExitCode, 0);
    const QString text = PdfText(Out());
    EXPECT_TRUE(Holds(text, QStringLiteral("не дольше 1 с"))) << text.toStdString();
    // Two seconds to each first try: nothing was learned, and the list says so beside the other.
    EXPECT_TRUE(Holds(text, QStringLiteral("— 9 − 4 = 5 (ошибок: 1)"))) << text.toStdString();
    // This is the row that the default limit gives, with 7 + 5 in the learned column.
    EXPECT_FALSE(Holds(text, QStringLiteral("7 + 5 = 12 9 − 4 = 5"))) << text.toStdString();
}

TEST_F(ReportProgramTest, EmbedsEveryFont) {
    ASSERT_EQ(Report(Week()).ExitCode, 0);
    const QStringList lines =
        ToolOutput(QStringLiteral("pdffonts"), {Out()}).split(u'\n', Qt::SkipEmptyParts);
    // The tool prints two heading lines even for a document without fonts, so a third line is the
    // first font.
    ASSERT_GT(lines.size(), 2) << "no fonts";
    for (const QString& line : lines.mid(2)) {
        // name, type..., encoding, then emb sub uni, object and generation
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 7) << line.toStdString();
        // Counted from the end, because a type such as "CID TrueType" holds a space and shifts the
        // columns after it. The last five are emb, sub, uni, object and generation, so the fifth
        // from the end tells whether the font is embedded.
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << line.toStdString();
    }
}

TEST_F(ReportProgramTest, PaperFollowsTheLocaleUnlessThePageIsGiven) {
    // The first two cases leave the size to the locale, and the last two set --page against it,
    // once in each direction. At 72 points to the inch, A4's 210 by 297 mm make 595 by 842 and
    // letter's 8.5 by 11 inches make 612 by 792.
    const struct {
        const char* Locale = nullptr;
        QStringList Page;
        const char* Size = nullptr;
    } cases[] = {
        {"ru_RU.UTF-8", {}, "595 x 842 pts (A4)"},
        {"en_US.UTF-8", {}, "612 x 792 pts (letter)"},
        {"en_US.UTF-8", {QStringLiteral("--page"), QStringLiteral("a4")}, "595 x 842 pts (A4)"},
        {"ru_RU.UTF-8",
         {QStringLiteral("--page"), QStringLiteral("letter")},
         "612 x 792 pts (letter)"},
    };
    for (const auto& c : cases) {
        const Ran ran = Report(Week(c.Page), QString::fromLatin1(c.Locale));
        // The cases write to the same file, so a failed run must stop the test before it reads the
        // PDF of the case before.
        ASSERT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
        EXPECT_EQ(PdfInfo(Out(), QStringLiteral("Page size")), QString::fromLatin1(c.Size))
            << c.Locale << " " << c.Page.join(u' ').toStdString();
    }
}

TEST_F(ReportProgramTest, OnePlayerGetsOnePageAndOneWithoutAnswersIsTold) {
    ASSERT_EQ(Report(Week({QStringLiteral("--player"), QStringLiteral("Петя")})).ExitCode, 0);
    EXPECT_EQ(PdfInfo(Out(), QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_FALSE(Holds(PdfText(Out()), QStringLiteral("Маша")));

    // Оля has no answers in the journal. That is not a failure: the exit code stays 0, the message
    // goes to standard error, and a page with her name is still written.
    const Ran ran = Report(Week({QStringLiteral("--player"), QStringLiteral("Оля")}));
    EXPECT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
    EXPECT_TRUE(
        ran.Errors.contains(QStringLiteral("У игрока «Оля» нет ответов за неделю 2027-W01")))
        << ran.Errors.toStdString();
    EXPECT_TRUE(Holds(PdfText(Out()), QStringLiteral("Оля")));
}

TEST_F(ReportProgramTest, WithoutAWeekReportsTheWeekBeforeTheCurrentOne) {
    const Ran ran =
        Report({QStringLiteral("--report"), Out(), QStringLiteral("--journal"), journal_.Path()});
    ASSERT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
    const QDate today = QDate::currentDate();
    // dayOfWeek() is 1 for Monday, so 1 minus it leads back to this week's Monday and 7 more to
    // the one before. On Thursday 7 January 2027 that is 1 - 4 - 7 = -10 days, 28 December 2026.
    const QDate monday = today.addDays(1 - today.dayOfWeek() - 7);
    const QString span =
        QStringLiteral("%1 – %2").arg(monday.toString(QStringLiteral("dd.MM.yyyy")),
                                      monday.addDays(6).toString(QStringLiteral("dd.MM.yyyy")));
    const QString text = PdfText(Out());
    // Only dates are checked, because the reported week moves with the calendar while the
    // fixture's answers keep their days.
    EXPECT_TRUE(Holds(text, span)) << span.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(
        Holds(text, QStringLiteral("Напечатано ") + today.toString(QStringLiteral("dd.MM.yyyy"))));
}

TEST_F(ReportProgramTest, AClassGetsItsPageFirst) {
    // Two journals in one folder, each with one child who missed 9 - 4: one page for the class and
    // one for each child make three.
    ClassFolderFixture folder;
    folder.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Asked(At(Tuesday, 9, 0), {9, 4, false}, Outcome::TryAgain),
                 Asked(At(Tuesday, 9, 1), {9, 4, false}, Outcome::Reveal, 1)});
    folder.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Boris",
                {Asked(At(Tuesday, 10, 0), {9, 4, false}, Outcome::TryAgain),
                 Asked(At(Tuesday, 10, 1), {9, 4, false}, Outcome::Reveal, 1)});
    const Ran ran = Report({QStringLiteral("--report"), Out(), QStringLiteral("--class"),
                            folder.Folder(), QStringLiteral("--week"), QStringLiteral("2027-W01")});
    ASSERT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
    EXPECT_EQ(PdfInfo(Out(), QStringLiteral("Pages")), QStringLiteral("3"));
    const QString text = PdfText(Out());
    // The heading is written without spaces because its position is needed, which Holds does not
    // give.
    const qsizetype hardest = text.indexOf(QStringLiteral("Самыетрудныепримерыкласса"));
    EXPECT_GE(hardest, 0) << text.toStdString();
    EXPECT_TRUE(Holds(text, QStringLiteral("9 − 4 = 5 ошибка у 2 из 2, знают 0")))
        << text.toStdString();
    EXPECT_TRUE(Holds(text, QStringLiteral("детей: 2")));
    // The heading of the learned list first occurs on a child's page, so the class's table has to
    // come before it.
    EXPECT_LT(hardest, text.indexOf(QStringLiteral("Выучил(а)занеделю")));
}

TEST_F(ReportProgramTest, BadArgumentsAndFilesAreRefusedAsTheExportRefusesThem) {
    // The folder in this path does not exist, so the file can't be created.
    const QString unwritable = QDir(output_.path()).filePath(QStringLiteral("нет/неделя.pdf"));
    const QByteArray journalBefore = FileBytes(journal_.Path());
    // Bad arguments end with 2, files that can't be used with 1. No ISO year has a week 54, and
    // "2027-1" is not in the form of a week, yet both get the same message. The two week cases cut
    // off Week's own --week so that the option is given once.
    const struct {
        QStringList Arguments;
        int ExitCode = 0;
        const char* Message = nullptr;
    } cases[] = {
        {Week({}).mid(0, 4) + QStringList{QStringLiteral("--week"), QStringLiteral("2027-W54")}, 2,
         "Недели «2027-W54» нет"},
        {Week({}).mid(0, 4) + QStringList{QStringLiteral("--week"), QStringLiteral("2027-1")}, 2,
         "Недели «2027-1» нет"},
        {Week({QStringLiteral("--page"), QStringLiteral("a5")}), 2, "Размер листа «a5» неизвестен"},
        {Week({QStringLiteral("--export"), Out(QStringLiteral("a.csv"))}), 2,
         "--report и --export вместе не задаются"},
        {{QStringLiteral("--report"), unwritable, QStringLiteral("--journal"), journal_.Path()},
         1,
         "не записывается"},
        {{QStringLiteral("--report"), journal_.Path(), QStringLiteral("--journal"),
          journal_.Path()},
         1,
         "— дневник; отчёт записывается в другой файл"},
    };
    for (const auto& c : cases) {
        const Ran ran = Report(c.Arguments);
        EXPECT_EQ(ran.ExitCode, c.ExitCode) << c.Message;
        EXPECT_TRUE(ran.Errors.contains(QString::fromUtf8(c.Message))) << ran.Errors.toStdString();
    }
    // Several of the refused runs named this file, and none may leave it behind.
    EXPECT_FALSE(QFileInfo::exists(Out()));
    // One case names the journal itself as the report's file, so its bytes must be the same as
    // before the runs.
    EXPECT_EQ(FileBytes(journal_.Path()), journalBefore);
}

} // namespace
