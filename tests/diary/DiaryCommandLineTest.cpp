// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryCommandLine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Checks how the diary's command line is understood, in two ways. ParseDiaryCommandLine turns the
// whole list into options or an error, while RunsWithoutWindow and WritesReport look at the raw
// argument array and say whether a window can be done without and whether a report is to be
// painted. Tables pair arguments with the expected outcome, and small helpers put the program's
// name in front, so the rows hold only what a user would type. The combinations that must be
// refused are checked for having an error, not for its wording.
struct ParseCase {
    const char* Name;
    std::vector<const char*> Arguments;
    bool Fails;
    const char* Export;
    const char* Player;
    const char* Journal;
    bool Help;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.Name;
}

// The program's name takes the first place, as in argv. The text is read as UTF-8, which the
// Cyrillic names need.
QStringList Arguments(const std::vector<const char*>& arguments) {
    QStringList list{QStringLiteral("trimbola-diary")};
    for (const char* argument : arguments) {
        list << QString::fromUtf8(argument);
    }
    return list;
}

// A null pointer stands for an option that was not given. An empty text would give an optional
// that holds an empty string, which does not compare equal to that.
std::optional<QString> Optional(const char* value) {
    return value == nullptr ? std::nullopt : std::optional<QString>(QString::fromUtf8(value));
}

class ParseDiaryCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDiaryCommandLineTest, ReadsTheOptions) {
    const ParseCase& c = GetParam();
    const DiaryCommandLine line = ParseDiaryCommandLine(Arguments(c.Arguments));
    EXPECT_EQ(line.Error.isEmpty(), !c.Fails) << line.Error.toStdString();
    // A refused line is not looked at further, so the expected values in the failing rows are
    // never compared.
    if (c.Fails) {
        return;
    }
    EXPECT_EQ(line.Options.ExportFile, Optional(c.Export));
    EXPECT_EQ(line.Options.Player, Optional(c.Player));
    EXPECT_EQ(line.Options.Journal, Optional(c.Journal));
    EXPECT_EQ(line.Help, c.Help);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores. The rows also settle what counts as a value: after --player the text --x is a
// name, while an empty value is refused in both spellings, as a separate argument and after the
// equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDiaryCommandLineTest,
    testing::Values(
        ParseCase{"nothing_opens_the_window", {}, false, nullptr, nullptr, nullptr, false},
        ParseCase{"export", {"--export", "out.csv"}, false, "out.csv", nullptr, nullptr, false},
        ParseCase{"export_with_equals_and_player",
                  {"--export=Класс 2.csv", "--player", "Маша Иванова"},
                  false,
                  "Класс 2.csv",
                  "Маша Иванова",
                  nullptr,
                  false},
        ParseCase{"player_that_looks_like_an_option",
                  {"--export", "a.csv", "--player", "--x"},
                  false,
                  "a.csv",
                  "--x",
                  nullptr,
                  false},
        ParseCase{"journal_from_elsewhere",
                  {"--journal", "/mnt/usb/journal.sqlite3"},
                  false,
                  nullptr,
                  nullptr,
                  "/mnt/usb/journal.sqlite3",
                  false},
        ParseCase{"help", {"--help"}, false, nullptr, nullptr, nullptr, true},
        ParseCase{"export_without_file", {"--export"}, true, nullptr, nullptr, nullptr, false},
        ParseCase{"empty_file", {"--export", ""}, true, nullptr, nullptr, nullptr, false},
        ParseCase{"empty_player",
                  {"--export", "a.csv", "--player="},
                  true,
                  nullptr,
                  nullptr,
                  nullptr,
                  false},
        ParseCase{"export_twice",
                  {"--export", "a.csv", "--export", "b.csv"},
                  true,
                  nullptr,
                  nullptr,
                  nullptr,
                  false},
        ParseCase{"unknown_option", {"--exprot", "a.csv"}, true, nullptr, nullptr, nullptr, false},
        ParseCase{"stray_argument",
                  {"--export", "a.csv", "b.csv"},
                  true,
                  nullptr,
                  nullptr,
                  nullptr,
                  false}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.Name; });

TEST(DiaryCommandLineTest, TheFactsExportAWeekAndAPage) {
    struct Case {
        std::vector<const char*> Arguments;
        bool Fails;
        std::optional<IsoWeek> Week;
        std::optional<PageSize> Page;
    };
    // The weeks follow ISO 8601: 2026 begins on a Thursday and so has a week 53, whereas 2027
    // begins on a Friday and ends with week 52, which makes 2027-W53 an error. The spelling is
    // strict as well: 2027-1 and a capital A4 are refused, and so is a week given twice.
    const Case cases[] = {
        {{"--export-facts", "f.csv"}, false, {}, {}},
        {{"--export-facts", "f.csv", "--week", "2026-W53", "--page", "letter"},
         false,
         IsoWeek{2026, 53},
         PageSize::Letter},
        {{"--week=2027-W01", "--page=a4"}, false, IsoWeek{2027, 1}, PageSize::A4},
        {{"--week", "2027-W53"}, true, {}, {}},
        {{"--week", "2027-1"}, true, {}, {}},
        {{"--week", "2027-W01", "--week", "2027-W02"}, true, {}, {}},
        {{"--page", "A4"}, true, {}, {}},
        {{"--page", ""}, true, {}, {}},
        {{"--export-facts", "f.csv", "--export", "a.csv"}, true, {}, {}},
    };
    for (const Case& c : cases) {
        const DiaryCommandLine line = ParseDiaryCommandLine(Arguments(c.Arguments));
        // The joined command line goes into the messages, as these cases have no names of their
        // own.
        const std::string name = Arguments(c.Arguments).join(' ').toStdString();
        EXPECT_EQ(line.Error.isEmpty(), !c.Fails) << name << ": " << line.Error.toStdString();
        if (!c.Fails) {
            EXPECT_EQ(line.Options.Week, c.Week) << name;
            EXPECT_EQ(line.Options.Page, c.Page) << name;
        }
    }
    // Checked apart from the table, whose rows have no column for the file of facts.
    EXPECT_EQ(ParseDiaryCommandLine(Arguments({"--export-facts", "f.csv"})).Options.FactsFile,
              QStringLiteral("f.csv"));
}

TEST(RunsWithoutWindowTest, ExportAndHelpNeedNoDisplay) {
    // Takes its list by value because it adds the program's name to it. The array has no null
    // pointer at the end, so the count is what bounds the reading.
    const auto without = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "trimbola-diary");
        return RunsWithoutWindow(static_cast<int>(arguments.size()), arguments.data());
    };
    EXPECT_TRUE(without({"--export", "a.csv"}));
    EXPECT_TRUE(without({"--player", "Маша", "--export=a.csv"}));
    EXPECT_TRUE(without({"--help"}));
    EXPECT_TRUE(without({"--export-facts", "f.csv"}));
    EXPECT_TRUE(without({"--week", "2027-W01", "--export-facts=f.csv"}));
    // Each option that looks decisive is here the value of the one before it: --export-facts
    // belongs to --page and --help to --week. Nothing is left that would do without a window.
    EXPECT_FALSE(without({"--page", "--export-facts", "--week", "--help"}));
    EXPECT_FALSE(without({}));
    EXPECT_FALSE(without({"--journal", "j.sqlite3", "--player", "Маша"}));
    // A player named like the option is a name.
    EXPECT_FALSE(without({"--player", "--export"}));
    // Forgetting a player needs no window either, in both spellings; as the value of --player the
    // same word is just a name.
    EXPECT_TRUE(without({"--forget", "Маша"}));
    EXPECT_TRUE(without({"--journal", "j.sqlite3", "--forget=Маша"}));
    EXPECT_FALSE(without({"--player", "--forget"}));
}

// Besides the name to forget, a journal or a class may be given. An export or a player next to it
// is refused, and so is an empty name.
TEST(ForgetOptionTest, TakesAJournalAndNothingElse) {
    const DiaryCommandLine own = ParseDiaryCommandLine(Arguments({"--forget", "Маша"}));
    EXPECT_EQ(own.Error, QString());
    EXPECT_EQ(own.Options.Forget, Optional("Маша"));
    EXPECT_EQ(own.Options.Journal, std::nullopt);
    const DiaryCommandLine named =
        ParseDiaryCommandLine(Arguments({"--forget", "Маша", "--journal", "j.sqlite3"}));
    EXPECT_EQ(named.Error, QString());
    EXPECT_EQ(named.Options.Journal, Optional("j.sqlite3"));
    const DiaryCommandLine everywhere =
        ParseDiaryCommandLine(Arguments({"--forget", "Маша", "--class", "класс"}));
    EXPECT_EQ(everywhere.Error, QString());
    EXPECT_EQ(everywhere.Options.Class, Optional("класс"));
    for (const std::vector<const char*>& refused :
         {std::vector<const char*>{"--forget", "Маша", "--export", "a.csv"},
          std::vector<const char*>{"--forget", "Маша", "--player", "Петя"},
          std::vector<const char*>{"--forget="}}) {
        EXPECT_NE(ParseDiaryCommandLine(Arguments(refused)).Error, QString()) << refused.back();
    }
}

// The report paints without a window, so it needs a painting application but no display.
TEST(ReportOptionTest, PaintsWithoutAWindowAndAloneOfTheFiles) {
    // Gives both answers for one command line: first whether it runs without a window, then
    // whether it writes a report.
    const auto run = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "trimbola-diary");
        const int count = static_cast<int>(arguments.size());
        return std::pair{RunsWithoutWindow(count, arguments.data()),
                         WritesReport(count, arguments.data())};
    };
    EXPECT_EQ(run({"--report", "a.pdf"}), std::pair(true, true));
    EXPECT_EQ(run({"--week", "2027-W01", "--report=a.pdf"}), std::pair(true, true));
    EXPECT_EQ(run({"--player", "--report"}), std::pair(false, false));
    // Here --report is the name of the export's file. The line still runs without a window,
    // because of --export, but there is no report to paint.
    EXPECT_EQ(run({"--export", "--report"}), std::pair(true, false));

    const DiaryCommandLine line = ParseDiaryCommandLine(
        Arguments({"--report", "неделя.pdf", "--week", "2026-W53", "--page", "letter"}));
    EXPECT_EQ(line.Error, QString());
    EXPECT_EQ(line.Options.ReportFile, Optional("неделя.pdf"));
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(line.Options.Week, (IsoWeek{2026, 53}));
    EXPECT_EQ(line.Options.Page, PageSize::Letter);
    // A report goes with no other output file and not with forgetting, and it may be named only
    // once and not with an empty file.
    for (const std::vector<const char*>& refused :
         {std::vector<const char*>{"--report", "a.pdf", "--export", "a.csv"},
          std::vector<const char*>{"--report", "a.pdf", "--export-facts", "a.csv"},
          std::vector<const char*>{"--report", "a.pdf", "--forget", "Маша"},
          std::vector<const char*>{"--report", "a.pdf", "--report", "b.pdf"},
          std::vector<const char*>{"--report="}}) {
        EXPECT_NE(ParseDiaryCommandLine(Arguments(refused)).Error, QString()) << refused.back();
    }
}

} // namespace
