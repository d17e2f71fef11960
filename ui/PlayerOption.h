// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// A player's name as the diary takes one: trimmed, not empty, at most this many characters.
inline constexpr int MaxPlayerNameLength = 100;
bool PlayerNameAcceptable(const QString& trimmed);

// The trainer's one option, "--player NAME" (or "--player=NAME"), which plays this run under
// that name instead of the "Player" value: a shortcut per child on a shared account. Nothing
// when it is not given; a name out of bounds is not taken and told in problem.
std::optional<QString> PlayerFromArguments(const QStringList& arguments, QString& problem);

// The player this program's command line names, in UTF-8; a name it does not take is told on
// the standard error stream.
std::optional<std::string> PlayerNamedOnCommandLine();
