// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Where a name from the class folder is shown: a child may put any character into a file's
// name, and neither a control character nor an escape sequence may reach the teacher's screen
// as such.
enum class NameShown {
    Window,   // each control character as U+FFFD, a name over 60 characters cut in the middle
    Terminal, // each control character as a visible escape: \n, \x1b
};

// The UTF-8 text with its control characters made visible.
QString VisibleName(const std::string& text, NameShown shown);

// What the grown-up is told about a file of a class folder, in one line.
QString FileProblemText(const ClassProblem& problem, NameShown shown = NameShown::Window);

// How far a request to remove a child in the whole class has come, in one line: "«Аня»
// удаляется во всём классе: удалено на 12 из 15 компьютеров."
QString RemovalProgressText(const ClassRemoval& removal, NameShown shown = NameShown::Window);

// The command line's lines: the problems of each kind together, in the order the kinds are
// first met, the first `first` of a kind named and the rest counted in one line.
QStringList GroupedProblemLines(const std::vector<ClassProblem>& problems, NameShown shown,
                                int first = 10);
