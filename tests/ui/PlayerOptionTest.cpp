// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's command line: --player NAME for one run, nothing else taken from it.
#include "ui/PlayerOption.h"

#include <gtest/gtest.h>

// Feeds whole argument lists to PlayerFromArguments and checks both results: the name, if any, and
// whether a problem was reported. A missing option is no problem, while a missing, blank or
// overlong name is. Names come back trimmed, the last option wins, and the word after --player is
// taken even when it starts with a dash.
TEST(PlayerOption, TakesANameWithinTheDiarysLimits) {
    // Exactly at the limit: 100 letters pass and 101 are refused. The 100 emoji take 200 UTF-16
    // units and still pass.
    const QString hundred(100, QChar(0x0416)); // Ж
    const struct {
        QStringList Arguments;
        std::optional<QString> Player;
        bool Told = false;
    } cases[] = {
        {{}, std::nullopt, false},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, std::nullopt, false},
        {{QStringLiteral("--player"), QStringLiteral("Аня")}, QStringLiteral("Аня"), false},
        {{QStringLiteral("--player=Петя Иванов")}, QStringLiteral("Петя Иванов"), false},
        {{QStringLiteral("--player"), QStringLiteral("  Вова  ")}, QStringLiteral("Вова"), false},
        {{QStringLiteral("--player"), QStringLiteral("-x")}, QStringLiteral("-x"), false},
        {{QStringLiteral("--player"), QStringLiteral("А"), QStringLiteral("--player=Б")},
         QStringLiteral("Б"),
         false},
        {{QStringLiteral("--player"), hundred}, hundred, false},
        {{QStringLiteral("--player"), QStringLiteral("😀").repeated(100)},
         QStringLiteral("😀").repeated(100),
         false}, // characters, not UTF-16 units
        {{QStringLiteral("--player"), hundred + QStringLiteral("Ж")}, std::nullopt, true},
        {{QStringLiteral("--player"), QStringLiteral("   ")}, std::nullopt, true},
        {{QStringLiteral("--player=")}, std::nullopt, true},
        {{QStringLiteral("--player")}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        // The program's own name comes first, as in a real command line.
        const QStringList arguments = QStringList{QStringLiteral("trimbola")} + c.Arguments;
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        QString problem;
        EXPECT_EQ(PlayerFromArguments(arguments, problem), c.Player);
        EXPECT_EQ(!problem.isEmpty(), c.Told) << problem.toStdString();
    }
}
