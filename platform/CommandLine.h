// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

// What starting a command line came to.
struct CommandLineStart {
    bool Started = false;
    QString Program; // the program the command line names, as written there
    QString Reason;  // the system's words for why it did not start

    explicit operator bool() const { return Started; }
};

// Starts a program from a command line, with its window shown normally, and does not wait
// for it. Never goes through a shell. A program named by an absolute path starts in its own
// folder, where a game looks for its data; any other in the trainer's working folder.
CommandLineStart StartCommandLine(const std::string& commandLine);

// The error box's text for a program that did not start.
QString StartFailureText(const CommandLineStart& start);
