// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line as read, or why it cannot be: Error is empty when it was understood.
struct DiaryCommandLine {
    DiaryOptions Options;
    bool Help = false;
    QString Error;
};

// Reads the arguments (the program's name first, as QCoreApplication::arguments() gives them).
DiaryCommandLine ParseDiaryCommandLine(const QStringList& arguments);

// The values of --week ("2027-W01", a week that exists) and --page ("a4" or "letter"), for
// every command that takes them; empty, with the reason in error, when the text is none.
std::optional<IsoWeek> ParseWeekValue(const QString& text, QString& error);
std::optional<PageSize> ParsePageValue(const QString& text, QString& error);

// The usage text for --help and after a bad command line.
QString DiaryUsage();

// Whether the program runs without a window: an export, help or nothing to run. Decided from
// the raw arguments before the application object exists, since a window needs a display and an
// export must not; only option names are looked at, so the local code page does not matter.
bool RunsWithoutWindow(int argc, const char* const* argv);

// Whether the program writes the weekly report: it paints, so it needs fonts, yet no window.
bool WritesReport(int argc, const char* const* argv);

// The name the program is called by on this platform, which its messages begin with.
QString DiaryProgramName();
