// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryCommandLine.h"

#include <QCommandLineParser>

#include <string>
#include <string_view>

namespace {

// Reads the diary program's command line in two ways. ParseDiaryCommandLine runs it through
// QCommandLineParser and fills DiaryOptions, or gives an error text for the user. WritesReport and
// RunsWithoutWindow only scan the raw argv for a few options, with no parser and no check that the
// line is valid. Both ways take the names from the option objects below, so a new option has to go
// into AddOptions and, if it takes a value, into TakesValue, or the scans would take its value for
// an option.
const QCommandLineOption ExportOption(QStringLiteral("export"),
                                      QStringLiteral("Записать ответы в файл CSV, без окна."),
                                      QStringLiteral("FILE"));
const QCommandLineOption FactsOption(QStringLiteral("export-facts"),
                                     QStringLiteral("Записать, что знает каждый игрок, по примерам "
                                                    "в файл CSV, без окна."),
                                     QStringLiteral("FILE"));
const QCommandLineOption ReportOption(QStringLiteral("report"),
                                      QStringLiteral("Записать отчёт за неделю (по умолчанию — "
                                                     "прошлую) в файл PDF, без окна."),
                                      QStringLiteral("FILE.pdf"));
// When it is not given, Options.Week stays empty; the previous week that the help text of --report
// promises is not worked out here.
const QCommandLineOption WeekOption(QStringLiteral("week"),
                                    QStringLiteral("Неделя ISO, например 2027-W01."),
                                    QStringLiteral("YYYY-Www"));
// As with --week, an absent option leaves Options.Page empty and no size is chosen here.
const QCommandLineOption PageOption(QStringLiteral("page"),
                                    QStringLiteral("Размер листа: a4 или letter, вместо "
                                                   "заданного в системе."),
                                    QStringLiteral("a4|letter"));
const QCommandLineOption PlayerOption(QStringLiteral("player"),
                                      QStringLiteral("Только ответы этого игрока."),
                                      QStringLiteral("NAME"));
const QCommandLineOption JournalOption(QStringLiteral("journal"),
                                       QStringLiteral("Журнал с другого компьютера, только для "
                                                      "чтения, вместо своего."),
                                       QStringLiteral("FILE"));
const QCommandLineOption ClassOption(QStringLiteral("class"),
                                     QStringLiteral("Папка класса: дневники всех компьютеров "
                                                    "вместе, только для чтения."),
                                     QStringLiteral("FOLDER"));
const QCommandLineOption ForgetOption(QStringLiteral("forget"),
                                      QStringLiteral("Удалить игрока из дневников этой учётной "
                                                     "записи (или только из файла --journal; "
                                                     "с --class — на всех компьютерах класса), "
                                                     "без окна."),
                                      QStringLiteral("NAME"));
// It has no value name, so it takes no value and is left out of TakesValue. Parsing only records
// it in Help; nothing here prints or exits.
const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Показать эту справку."));

// Shared by ParseDiaryCommandLine and DiaryUsage, so that the help lists just what the parser
// accepts. The help shows the options in the order they are added here.
void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Дневник Тримболы: успехи по дням, ошибки "
                                                    "и выгрузка ответов в CSV."));
    parser.addOption(ExportOption);
    parser.addOption(FactsOption);
    parser.addOption(ReportOption);
    parser.addOption(PlayerOption);
    parser.addOption(JournalOption);
    parser.addOption(ClassOption);
    parser.addOption(ForgetOption);
    parser.addOption(WeekOption);
    parser.addOption(PageOption);
    parser.addOption(HelpOption);
}

// The value of an option given at most once and not empty; else the reason in error.
std::optional<QString> SingleValue(const QCommandLineParser& parser,
                                   const QCommandLineOption& option, QString& error) {
    // None of the options has a default value, so an empty list means that the option was not
    // given.
    const QStringList values = parser.values(option);
    if (values.isEmpty()) {
        return std::nullopt;
    }
    // The last name is the long one, which is the one the messages use.
    const QString name = QStringLiteral("--") + option.names().constLast();
    if (values.size() > 1) {
        // Replaces an error already there: if both --export and --player are given twice, the
        // message names --player, which is read later.
        error = QStringLiteral("%1 задан больше одного раза.").arg(name);
    } else if (values.constFirst().isEmpty()) {
        error = QStringLiteral("%1 задан с пустым значением.").arg(name);
    }
    // The value is returned even when error was set, the first one if there were several. Callers
    // have to look at error before they use it.
    return values.constFirst();
}

// Commands that run without a window.
const QCommandLineOption* const WindowlessCommands[] = {&ExportOption, &FactsOption, &ForgetOption,
                                                        &ReportOption};

// Matches the whole name or the name with "=" after it. A bare prefix test would take
// --export-facts, or an unknown --exporter, for --export.
bool IsWindowlessCommand(std::string_view argument) {
    for (const QCommandLineOption* command : WindowlessCommands) {
        const std::string name = "--" + command->names().constLast().toStdString();
        if (argument == name || argument.starts_with(name + "=")) {
            return true;
        }
    }
    return false;
}

// Every option that takes a value, as it is written.
bool TakesValue(std::string_view argument) {
    for (const QCommandLineOption* option :
         {&ExportOption, &FactsOption, &ReportOption, &PlayerOption, &JournalOption, &ClassOption,
          &ForgetOption, &WeekOption, &PageOption}) {
        // Only the form with the value in the next argument counts. "--week=2027-W01" carries its
        // value with it, so the answer is false and the scans must not skip what follows.
        if (argument == "--" + option->names().constLast().toStdString()) {
            return true;
        }
    }
    return false;
}

// Each check leaves an earlier error alone. With --export, --export-facts and --report together,
// the first message stays and the second is not made.
void CheckOneFileCommand(const DiaryOptions& options, QString& error) {
    if (options.ExportFile && options.FactsFile && error.isEmpty()) {
        error = QStringLiteral("--export и --export-facts вместе не задаются.");
    }
    if (options.ReportFile && (options.ExportFile || options.FactsFile) && error.isEmpty()) {
        error = QStringLiteral("--report и %1 вместе не задаются.")
                    .arg(options.ExportFile ? QStringLiteral("--export")
                                            : QStringLiteral("--export-facts"));
    }
}

} // namespace

// Touches error only when the week cannot be read, so an empty result always comes with a message.
std::optional<IsoWeek> ParseWeekValue(const QString& text, QString& error) {
    const std::optional<IsoWeek> week = ParseIsoWeek(text.toStdString());
    if (!week) {
        error = QStringLiteral("Недели «%1» нет: --week задаётся неделей ISO, например 2027-W01.")
                    .arg(text);
    }
    return week;
}

// The comparison is exact and minds the case: "a4" is taken, "A4" is refused with a message.
std::optional<PageSize> ParsePageValue(const QString& text, QString& error) {
    if (text == QStringLiteral("a4")) {
        return PageSize::A4;
    }
    if (text == QStringLiteral("letter")) {
        return PageSize::Letter;
    }
    error = QStringLiteral("Размер листа «%1» неизвестен: --page задаётся как a4 или letter.")
                .arg(text);
    return std::nullopt;
}

// Expects the program's name as the first argument, as QCommandLineParser does. When Error is set,
// Options may be partly filled and must not be acted on.
DiaryCommandLine ParseDiaryCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    AddOptions(parser);
    DiaryCommandLine result;
    if (!parser.parse(arguments)) {
        result.Error = parser.errorText();
        return result;
    }
    // Set before the checks below, so a line can have both Help and an Error, as with "--help
    // extra". If parsing itself fails, Help stays false.
    result.Help = parser.isSet(HelpOption);
    if (!parser.positionalArguments().isEmpty()) {
        result.Error =
            QStringLiteral("Лишний аргумент: %1").arg(parser.positionalArguments().constFirst());
        return result;
    }
    result.Options.ExportFile = SingleValue(parser, ExportOption, result.Error);
    result.Options.FactsFile = SingleValue(parser, FactsOption, result.Error);
    result.Options.ReportFile = SingleValue(parser, ReportOption, result.Error);
    result.Options.Player = SingleValue(parser, PlayerOption, result.Error);
    result.Options.Journal = SingleValue(parser, JournalOption, result.Error);
    result.Options.Class = SingleValue(parser, ClassOption, result.Error);
    result.Options.Forget = SingleValue(parser, ForgetOption, result.Error);
    // The rules about combinations speak only when no option was faulty by itself, so the user
    // reads about the first cause. "--forget Аня --export a.csv" ends here, while --forget with
    // --journal or --class passes.
    if (result.Options.Forget &&
        (result.Options.ExportFile || result.Options.FactsFile || result.Options.ReportFile ||
         result.Options.Player) &&
        result.Error.isEmpty()) {
        result.Error = QStringLiteral("--forget задаётся только вместе с --journal или --class.");
    }
    // Kept as text for now: the value is read as a week or a page size only after all the checks
    // on combinations.
    const std::optional<QString> week = SingleValue(parser, WeekOption, result.Error);
    const std::optional<QString> page = SingleValue(parser, PageOption, result.Error);
    if (result.Options.Journal && result.Options.Class && result.Error.isEmpty()) {
        result.Error = QStringLiteral("--class и --journal вместе не задаются.");
    }
    CheckOneFileCommand(result.Options, result.Error);
    if (week && result.Error.isEmpty()) {
        result.Options.Week = ParseWeekValue(*week, result.Error);
    }
    // A week that could not be read has set Error by now, so the page is not looked at and the
    // message about the week stays.
    if (page && result.Error.isEmpty()) {
        result.Options.Page = ParsePageValue(*page, result.Error);
    }
    return result;
}

QString DiaryProgramName() {
#ifdef Q_OS_WIN
    return QStringLiteral("TrimbolaDiary");
#else
    return QStringLiteral("trimbola-diary");
#endif
}

QString DiaryUsage() {
    QCommandLineParser parser;
    AddOptions(parser);
    return parser.helpText();
}

// True only where --report stands as an option. In "--player --report" it is the player's name, so
// the answer is false. Whenever this is true, RunsWithoutWindow is true as well, since --report is
// one of the windowless commands.
bool WritesReport(int argc, const char* const* argv) {
    const std::string report = "--" + ReportOption.names().constLast().toStdString();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == report || argument.starts_with(report + "=")) {
            return true;
        }
        // Comes after the test for --report, which takes a value itself. If the value is missing
        // at the end of the line, i just passes argc and the loop ends.
        if (TakesValue(argument)) {
            ++i;
        }
    }
    return false;
}

// Says what kind of run was asked for, not whether the line is valid: a lone "--export" gives true
// here, although ParseDiaryCommandLine reports an error for its missing value. Options such as
// --class or --week alone give false.
bool RunsWithoutWindow(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (IsWindowlessCommand(argument) || argument == "-h" || argument == "--help") {
            return true;
        }
        // The next argument is a value, whatever it looks like.
        if (TakesValue(argument)) {
            ++i;
        }
    }
    return false;
}
