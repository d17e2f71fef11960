// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Starts a program from a command line, with its window shown normally, and does not wait
// for it. Never goes through a shell. Returns whether the program was started.
bool StartCommandLine(const std::string& commandLine);
