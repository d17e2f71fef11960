// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"

#include <QString>

// What the grown-up is told about a file of a class folder, in one line.
QString FileProblemText(const ClassProblem& problem);
