// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryCommandLine.h"

#include <QCommandLineParser>

#include <string_view>

namespace {

const QCommandLineOption ExportOption(QStringLiteral("export"),
                                      QStringLiteral("Записать ответы в файл CSV, без окна."),
                                      QStringLiteral("FILE"));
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
                                                     "записи (или только из файла --journal), "
                                                     "без окна."),
                                      QStringLiteral("NAME"));
const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Показать эту справку."));

void AddOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Дневник Тримболы: успехи по дням, ошибки "
                                                    "и выгрузка ответов в CSV."));
    parser.addOption(ExportOption);
    parser.addOption(PlayerOption);
    parser.addOption(JournalOption);
    parser.addOption(ClassOption);
    parser.addOption(ForgetOption);
    parser.addOption(HelpOption);
}

// The value of an option given at most once and not empty; else the reason in error.
std::optional<QString> SingleValue(const QCommandLineParser& parser,
                                   const QCommandLineOption& option, QString& error) {
    const QStringList values = parser.values(option);
    if (values.isEmpty()) {
        return std::nullopt;
    }
    const QString name = QStringLiteral("--") + option.names().constLast();
    if (values.size() > 1) {
        error = QStringLiteral("%1 задан больше одного раза.").arg(name);
    } else if (values.constFirst().isEmpty()) {
        error = QStringLiteral("%1 задан с пустым значением.").arg(name);
    }
    return values.constFirst();
}

} // namespace

DiaryCommandLine ParseDiaryCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    AddOptions(parser);
    DiaryCommandLine result;
    if (!parser.parse(arguments)) {
        result.Error = parser.errorText();
        return result;
    }
    result.Help = parser.isSet(HelpOption);
    if (!parser.positionalArguments().isEmpty()) {
        result.Error =
            QStringLiteral("Лишний аргумент: %1").arg(parser.positionalArguments().constFirst());
        return result;
    }
    result.Options.ExportFile = SingleValue(parser, ExportOption, result.Error);
    result.Options.Player = SingleValue(parser, PlayerOption, result.Error);
    result.Options.Journal = SingleValue(parser, JournalOption, result.Error);
    result.Options.Class = SingleValue(parser, ClassOption, result.Error);
    result.Options.Forget = SingleValue(parser, ForgetOption, result.Error);
    if (result.Options.Forget &&
        (result.Options.ExportFile || result.Options.Class || result.Options.Player) &&
        result.Error.isEmpty()) {
        result.Error = QStringLiteral("--forget задаётся только вместе с --journal.");
    }
    if (result.Options.Journal && result.Options.Class && result.Error.isEmpty()) {
        result.Error = QStringLiteral("--class и --journal вместе не задаются.");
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

bool RunsWithoutWindow(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--export" || argument.starts_with("--export=") || argument == "-h" ||
            argument == "--help" || argument == "--forget" || argument.starts_with("--forget=")) {
            return true;
        }
        // The next argument is a value, whatever it looks like.
        if (argument == "--player" || argument == "--journal" || argument == "--class" ||
            argument == "--forget") {
            ++i;
        }
    }
    return false;
}
