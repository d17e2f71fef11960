// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The trainer's executable: beside the diary's where both are installed, in the build tree's
// own folder for it, else on the search path; empty when none is found.
QString TrainerProgram();
