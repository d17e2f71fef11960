// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PlayerOption.h"

#include <QCoreApplication>

#include <cstdio>

// Finds the player's name among the program's arguments. PlayerNamedOnCommandLine passes Qt's
// argument list to PlayerFromArguments, which trims each name and checks it here, and prints the
// problem text if one comes back. The length is counted in code points, so a character stored as a
// surrogate pair counts once.
bool PlayerNameAcceptable(const QString& trimmed) {
    return !trimmed.isEmpty() && trimmed.toUcs4().size() <= MaxPlayerNameLength;
}

std::optional<QString> PlayerFromArguments(const QStringList& arguments, QString& problem) {
    static const QString Option = QStringLiteral("--player");
    std::optional<QString> player;
    // Argument 0 is the program itself.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        QString name;
        if (argument == Option) {
            if (at + 1 == arguments.size()) {
                problem = QStringLiteral("--player needs a name");
                return std::nullopt;
            }
            // The next argument is the name whatever it looks like, and is skipped as an option:
            // "--player --player=Ann" names "--player=Ann".
            name = arguments[++at];
        } else if (argument.startsWith(Option + QLatin1Char('='))) {
            name = argument.mid(Option.size() + 1);
        } else {
            continue; // the trainer takes no other option, and was never stopped by one
        }
        name = name.trimmed();
        if (!PlayerNameAcceptable(name)) {
            problem = QStringLiteral("--player takes a name of 1 to %1 characters")
                          .arg(MaxPlayerNameLength);
            return std::nullopt;
        }
        // The last name given wins, but one bad name ends the search with nothing.
        player = name;
    }
    return player;
}

std::optional<std::string> PlayerNamedOnCommandLine() {
    QString problem;
    if (const auto player = PlayerFromArguments(QCoreApplication::arguments(), problem)) {
        return player->toStdString();
    }
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "trimbola: %s\n", qPrintable(problem));
    }
    return std::nullopt;
}
