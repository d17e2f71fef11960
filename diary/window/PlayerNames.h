// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QString>

// The longest name "Новый игрок…" takes, in characters.
inline constexpr int LongestNewPlayerName = 100;

// Characters as a reader counts them: a letter outside the basic plane is one.
int CharacterCount(const QString& text);

// A name as lists and the title show it: whole up to about 40 average characters, else cut in
// the middle with "…".
QString ShownName(const QString& name, const QFontMetrics& metrics);

// A player's name as part of a file name: without the characters no file system takes.
QString FileNamePart(QString name);

// The file name stem + suffix, the stem cut at a whole character so that the name fits what
// the platform's file systems take: 255 bytes of UTF-8 on Linux, 255 UTF-16 units on Windows.
QString FittedFileName(const QString& stem, const QString& suffix);
